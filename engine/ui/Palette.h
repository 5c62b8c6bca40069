#pragma once
// The game's UI colours, in one place so every panel uses the same ones.
// Layouts name them ("navy", "orange") or give "#RRGGBB" / "#RRGGBBAA".
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine::ui::palette {

constexpr glm::vec4 FromHex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

constexpr glm::vec4 kNavy = FromHex(0x1B2A49);       // panel bodies
constexpr glm::vec4 kNavyLight = FromHex(0x2C4170);  // panel headers
constexpr glm::vec4 kNavyDark = FromHex(0x101A30);   // backdrops, insets
constexpr glm::vec4 kOrange = FromHex(0xFF8A00);     // main actions
constexpr glm::vec4 kTeal = FromHex(0x1FB5A8);       // secondary actions
constexpr glm::vec4 kGold = FromHex(0xFFC83D);       // coins
constexpr glm::vec4 kRed = FromHex(0xE53935);        // brawns, danger
constexpr glm::vec4 kGreen = FromHex(0x43C46B);      // health, success
constexpr glm::vec4 kGrey = FromHex(0x8A93A6);       // disabled, hints
constexpr glm::vec4 kWhite = FromHex(0xFFFFFF);
constexpr glm::vec4 kBlack = FromHex(0x000000);
constexpr glm::vec4 kShade = FromHex(0x000000, 0.6f);  // dims what lies under a dialog

/// A palette name ("navy", "orange", "clear"...) or "#RRGGBB" / "#RRGGBBAA"; nothing when unknown.
std::optional<glm::vec4> ParseColor(std::string_view text);

}  // namespace engine::ui::palette
