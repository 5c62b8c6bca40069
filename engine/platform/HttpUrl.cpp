/*
 * Screens a download address step by step and returns the first reason to refuse it, or nullopt
 * when it passes. The scheme is judged first, because the later checks slice the text after its
 * colon.
 */
#include <cctype>

#include "Http.h"

namespace engine::platform {

std::optional<std::string> CheckHttpUrl(std::string_view url) {
    size_t colon = url.find(':');
    // Requiring colon > 0 keeps url[0] from being read when the text is empty or starts with a
    // colon.
    bool hasScheme = colon != std::string_view::npos && colon > 0 &&
                     std::isalpha(static_cast<unsigned char>(url[0]));
    for (size_t i = 0; hasScheme && i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        hasScheme = std::isalnum(c) || c == '+' || c == '-' || c == '.';
    }
    if (!hasScheme) return "not an absolute address (no scheme): \"" + std::string(url) + "\"";

    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return "scheme \"" + scheme + "\" refused: only http and https downloads are allowed";

    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) return "missing \"//\" after \"" + scheme + ":\"";
    // Without a path, query or fragment, npos - 2 is still huge, so substr runs to the end.
    std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host.front() == ':') return "no host in \"" + std::string(url) + "\"";
    for (char c : url)
        if (std::isspace(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) < 0x20)
            return "white space or control character in the address";
    return std::nullopt;
}

}  // namespace engine::platform
