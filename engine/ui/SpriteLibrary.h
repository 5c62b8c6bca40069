#pragma once
// SpriteLibrary: sprites by name, as layouts and code refer to them.
//
// Built-in sprites (drawn in code, one atlas; each is painted into its place
// the first time it is asked for) start with '@':
//   @white                  a plain white square (solid colour rectangles)
//   @rounded, @roundedSmall rounded rectangles, sliced (radius 32 and 16 px)
//   @circle, @ring          disc and ring (round buttons, joystick bases)
//   @coin @fist @gear @play @star @lock @close   icons, 128 x 128 px
// Any other name is a content image ("Images/Skyline.png"), decoded on first
// use by the image decoder the renderer supplies.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Sprite.h"

namespace engine::ui {

class SpriteLibrary {
public:
    /// Encoded bytes (PNG, JPEG) -> pixels; sets `error` and returns nothing when they are no
    /// image.
    using ImageDecoder = std::function<std::optional<PixelImage>(std::span<const uint8_t> bytes,
                                                                 std::string& error)>;
    /// Bytes of a content file by path, or nothing when there is none.
    using ContentReader = std::function<std::optional<std::string>(std::string_view path)>;

    /// Makes the built-in sprites available; each is drawn into its atlas on first use.
    void AddBuiltIns() { builtInsPending_ = true; }
    /// Adds or replaces a sprite under its name.
    void Add(std::shared_ptr<const Sprite> sprite);
    void SetImageDecoder(ImageDecoder decoder) { decoder_ = std::move(decoder); }
    void SetContentReader(ContentReader reader) { reader_ = std::move(reader); }

    /// The sprite, loading a content image on first use; nullptr when there is
    /// none (logged once per name, with the reason).
    std::shared_ptr<const Sprite> Find(std::string_view name);
    /// True when Find would give a sprite.
    bool Has(std::string_view name) { return Find(name) != nullptr; }
    /// Every texture the sprites use, so the renderer can upload them up front
    /// (the built-ins not yet asked for are painted first).
    std::vector<std::shared_ptr<const PixelImage>> textures();

private:
    std::shared_ptr<const Sprite> LoadContentImage(std::string_view name);
    void LayOutBuiltIns();
    void PaintBuiltIn(std::string name);

    using Painter = std::function<PixelImage()>;

    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
    std::set<std::string, std::less<>> reportedMissing_;
    ImageDecoder decoder_;
    ContentReader reader_;
    bool builtInsPending_ = false;
    // The built-ins' atlas (the sprites share it) and those not painted into it yet.
    std::shared_ptr<PixelImage> builtInAtlas_;
    std::map<std::string, Painter, std::less<>> unpainted_;
};

}  // namespace engine::ui
