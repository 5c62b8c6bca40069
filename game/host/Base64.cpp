/*
 * Decodes Base64 text strictly, except that white space is skipped. Four characters form a 24-bit
 * group that yields three bytes, fewer with padding; malformed input gives nullopt.
 */
#include "game/host/Base64.h"

namespace {
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    std::string_view::size_type count = 0;  // characters that are not white space
    int padding = 0;
    uint32_t group = 0;
    int inGroup = 0;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (const char c : text) {
        if (IsSpace(c)) continue;
        ++count;
        if (c == '=') {
            ++padding;
            if (padding > 2) return std::nullopt;
            // Padding adds six zero bits to complete the group: "TQ==" has sextets 19 and 16, and
            // its top byte is 77, "M".
            group <<= 6;
            ++inGroup;
        } else {
            const int sextet = SextetOf(c);
            // Data after padding is rejected.
            if (sextet < 0 || padding > 0) return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(sextet);
            ++inGroup;
        }
        if (inGroup == 4) {
            bytes.push_back(static_cast<uint8_t>(group >> 16));
            if (padding < 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
            if (padding < 1) bytes.push_back(static_cast<uint8_t>(group));
            group = 0;
            inGroup = 0;
        }
    }
    // Padding counts too, so an incomplete group fails; empty text gives an empty vector.
    if (count % 4 != 0) return std::nullopt;
    return bytes;
}
