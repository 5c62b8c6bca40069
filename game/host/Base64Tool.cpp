/*
 * Turns Base64 picture text into a sprite in two stages, text to bytes and bytes to pixels. The
 * first stage that fails logs a line and ends the call with a null sprite.
 */
#include "game/host/Base64Tool.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "game/host/Base64.h"

SpriteRef Base64Tool::Base64ToSprite(std::string_view text, int /*width*/, int /*height*/) {
    const std::optional<std::vector<uint8_t>> bytes = DecodeBase64(text);
    if (!bytes || bytes->empty()) {
        engine::Log::Info("转换失败!");
        return nullptr;
    }
    engine::ImageResult decoded = engine::DecodeImage(*bytes);
    if (!decoded.ok()) {
        engine::Log::Warn("Base64ToSprite: " + decoded.error);
        return nullptr;
    }
    auto texture = std::make_shared<engine::PixelImage>();
    texture->width = decoded.image.width;
    texture->height = decoded.image.height;
    // The pixels are moved, not copied, so `decoded.image` must not be read for them after this
    // line.
    texture->rgba = std::move(decoded.image.rgba);
    texture->name = "Base64 picture";
    return engine::ui::MakeSprite("Base64 picture", texture);
}
