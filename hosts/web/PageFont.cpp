/*
 * Turns a "UseFont" message from the page into a change of the renderer's default font. The
 * message goes through a method table to UseFont, which reads the file, parses it and then swaps
 * the font. Each check that fails returns before the swap, so the old font stays in use.
 */
#include "PageFont.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace hosts {

PageFont* PageFont::Install(engine::Engine& engine) {
    engine::GameObject* object = engine.CreateGameObject(kObjectName);
    engine.DontDestroyOnLoad(object);
    return object->AddComponent<PageFont>();
}

void PageFont::UseFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no bytes, just as an empty file does, so one check
    // covers both.
    if (bytes.empty()) {
        engine::Log::Error("page font: cannot read " + path);
        return;
    }
    engine::FontResult loaded = engine::Font::FromBytes(std::move(bytes));
    if (!loaded.ok()) {
        engine::Log::Error("page font: " + path + " is not a font (" + loaded.error + ")");
        return;
    }
    engine::Renderer* renderer = engine().Service<engine::Renderer>();
    if (!renderer) {
        engine::Log::Warn("page font: no renderer; " + path + " not used");
        return;
    }
    // The glyph atlas keys glyphs by font: the fonts drawn with so far stay alive.
    previous_.push_back(renderer->defaultFont());
    // The old default must be saved before this point, because SetDefaultFont replaces what
    // defaultFont() returns.
    font_ = std::move(loaded.font);
    renderer->SetDefaultFont(font_);
    engine::Log::Info("page font: texts now use " + path);
}

bool PageFont::ReceiveMessage(std::string_view method, const std::string& argument) {
    static const engine::MethodTable<PageFont> table{{"UseFont", &PageFont::UseFont}};
    return table.Call(*this, method, argument);
}

}  // namespace hosts
