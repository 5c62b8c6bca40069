/*
 * Reads a font file into memory and hands one parsed engine::Font to all callers in the test
 * program.
 */
#pragma once
// The game's committed font, loaded once per test program.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace test {

inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::shared_ptr<const engine::Font> GameFont() {
    // Initialised on the first call; the function is inline, so every source file shares this one
    // object.
    static const std::shared_ptr<const engine::Font> font =
        engine::Font::FromBytes(ReadFileBytes(BRAWN_CONTENT_DIR "/fonts/BrawnSans.ttf")).font;
    return font;
}

}  // namespace test
