#pragma once
// PageFont: lets the page change the font every text is drawn with. The web
// edition ships a font cut to the game's own characters; when the page is about
// to hand the game a text of its own (the privacy text, a native ad) with a
// character that font lacks, it writes the full font into the program's file
// system and sends "UseFont" with that file's path to the object "BrawnPage".
//
//   hosts::PageFont::Install(engine);   // once, after the game is installed
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Engine;
class Font;
}  // namespace engine

namespace hosts {

class PageFont final : public engine::Component {
    ENGINE_COMPONENT(PageFont)

    static constexpr const char* kObjectName = "BrawnPage";

    /// Puts the component on its own object, kept across scene loads.
    static PageFont* Install(engine::Engine& engine);

    /// Loads the font file at `path` and makes it the renderer's default font;
    /// a file that is missing or not a font is logged and changes nothing.
    void UseFont(const std::string& path);

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;

private:
    std::shared_ptr<const engine::Font> font_;  // in use
    std::vector<std::shared_ptr<const engine::Font>> previous_;
};

}  // namespace hosts
