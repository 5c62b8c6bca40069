#pragma once
// Base64Tool: Base64 picture text (PNG or JPEG) to a sprite.
#include <string_view>

#include "game/host/SpriteRef.h"

class Base64Tool {
public:
    /// A sprite of the whole decoded picture, at the picture's own size (`width` x
    /// `height`, the size of the texture before reading, is always replaced by it).
    /// Logs "转换失败!" and returns none when the text decodes to no bytes; logs
    /// and returns none when the bytes are no picture.
    static SpriteRef Base64ToSprite(std::string_view text, int width, int height);
};
