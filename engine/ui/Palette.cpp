/*
 * Turns colour text into RGBA floats. The table of names is searched first, and text that matches
 * none must be a hex colour, read one digit pair per channel.
 */
#include "Palette.h"

#include <array>
#include <utility>

namespace engine::ui::palette {

namespace {
// Returns -1 for a character that is no hex digit, which makes ParseColor reject the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<glm::vec4> ParseColor(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, glm::vec4>, 13> kNamed{{
        {"navy", kNavy},
        {"navyLight", kNavyLight},
        {"navyDark", kNavyDark},
        {"orange", kOrange},
        {"teal", kTeal},
        {"gold", kGold},
        {"red", kRed},
        {"green", kGreen},
        {"grey", kGrey},
        {"white", kWhite},
        {"black", kBlack},
        {"shade", kShade},
        {"clear", glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)},
    }};
    // The match is exact, so "Navy" does not find "navy".
    for (const auto& [name, color] : kNamed)
        if (name == text) return color;
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    glm::vec4 color(1.0f);
    // Seven characters run channels 0 to 2, nine run 0 to 3. In "#FF8A00" the pair "8A" is 8 * 16
    // + 10 = 138, so green is about 0.54.
    for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const int hi = HexDigit(text[1 + channel * 2]);
        const int lo = HexDigit(text[2 + channel * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return color;
}

}  // namespace engine::ui::palette
