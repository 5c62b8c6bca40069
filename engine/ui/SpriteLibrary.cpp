/*
 * Answers sprite lookups by name and puts the costly work off until a name is first used. The
 * first name starting with '@' reserves places for the built-ins in one shared atlas, and each
 * picture is painted into its place when it is asked for. Other names are read and decoded as
 * content images, then kept under their path. Built-in sprites already handed out point at that
 * same atlas, so painting changes its pixels in place and does not swap the texture.
 */
#include "SpriteLibrary.h"

#include <algorithm>

#include "internal/ProceduralSprites.h"
#include "SpriteAtlas.h"
#include "engine/core/Log.h"

namespace engine::ui {

namespace {
constexpr int kAtlasWidth = 1024;
// The packer and PaintBuiltIn share this value: painting a wider border than the packer left clear
// would run into a neighbour.
constexpr int kAtlasPadding = 2;
}  // namespace

// The atlas is laid out at once (every built-in's place is known from its size)
// and starts transparent; painting the icons costs more than all the rest of a
// screen's first frame, so each is painted only when a screen first uses it.
void SpriteLibrary::LayOutBuiltIns() {
    builtInsPending_ = false;
    constexpr int kIconSize = 128;
    struct BuiltIn {
        const char* name;
        int width, height;
        Sprite::Border border;
        Painter paint;
    };
    const BuiltIn builtIns[] = {
        {"@white", 8, 8, {}, [] { return PixelImage(8, 8, {255, 255, 255, 255}); }},
        {"@rounded", 96, 96, {32.0f, 32.0f, 32.0f, 32.0f},
         [] { return procedural::RoundedRect(96, 96, 32.0f); }},
        {"@roundedSmall", 48, 48, {16.0f, 16.0f, 16.0f, 16.0f},
         [] { return procedural::RoundedRect(48, 48, 16.0f); }},
        {"@circle", kIconSize, kIconSize, {}, [] { return procedural::Circle(kIconSize); }},
        {"@ring", kIconSize, kIconSize, {}, [] { return procedural::Ring(kIconSize, 14.0f); }},
        {"@coin", kIconSize, kIconSize, {}, [] { return procedural::CoinIcon(kIconSize); }},
        {"@fist", kIconSize, kIconSize, {}, [] { return procedural::FistIcon(kIconSize); }},
        {"@gear", kIconSize, kIconSize, {}, [] { return procedural::GearIcon(kIconSize); }},
        {"@play", kIconSize, kIconSize, {}, [] { return procedural::PlayIcon(kIconSize); }},
        {"@star", kIconSize, kIconSize, {}, [] { return procedural::StarIcon(kIconSize); }},
        {"@lock", kIconSize, kIconSize, {}, [] { return procedural::LockIcon(kIconSize); }},
        {"@close", kIconSize, kIconSize, {}, [] { return procedural::CloseIcon(kIconSize); }},
    };
    SpriteAtlas atlas(kAtlasWidth, kAtlasPadding);
    for (const BuiltIn& builtIn : builtIns) {
        // The blank image only reserves a place of the right size; the painter waits under the
        // same name, so both tables must use identical keys.
        atlas.Add(builtIn.name, PixelImage(builtIn.width, builtIn.height), builtIn.border);
        unpainted_[builtIn.name] = builtIn.paint;
    }
    for (auto& sprite : atlas.Build("ui-atlas")) {
        // Built just above as a non-const image: the library paints into it later.
        builtInAtlas_ = std::const_pointer_cast<PixelImage>(sprite->texture);
        Add(std::move(sprite));
    }
}

// Paints one built-in into its place, its edge pixels repeated into the padding
// around it as SpriteAtlas does, so filtering never pulls in a neighbour.
void SpriteLibrary::PaintBuiltIn(std::string name) {
    auto pending = unpainted_.find(name);
    if (pending == unpainted_.end()) return;
    const PixelImage image = pending->second();
    // Erased before the checks below, so a painter runs at most once even when its picture is then
    // discarded. This is also why the name is taken by value: textures() passes this entry's own
    // key, which is destroyed here.
    unpainted_.erase(pending);
    const auto sprite = sprites_.find(name);
    if (sprite == sprites_.end() || !builtInAtlas_ || sprite->second->texture != builtInAtlas_)
        return;  // replaced by a sprite of its own
    const Rect& place = sprite->second->pixelRect;
    const int x0 = static_cast<int>(place.x);
    const int y0 = static_cast<int>(place.y);
    // A larger picture would spill over its neighbours, so a size that differs from the table's
    // entry leaves the place blank.
    if (image.width != static_cast<int>(place.width) ||
        image.height != static_cast<int>(place.height)) {
        Log::Error("sprite '" + name + "': painted at another size than its place");
        return;
    }
    PixelImage& atlas = *builtInAtlas_;
    std::span<uint8_t> pixels = atlas.MutablePixels();
    for (int py = -kAtlasPadding; py < image.height + kAtlasPadding; ++py) {
        const int y = y0 + py;
        if (y < 0 || y >= atlas.height) continue;
        for (int px = -kAtlasPadding; px < image.width + kAtlasPadding; ++px) {
            const int x = x0 + px;
            if (x < 0 || x >= atlas.width) continue;
            // Clamping repeats the border: for a 128 px wide image px runs from -2 to 129, and -2
            // and -1 read column 0 while 128 and 129 read column 127.
            const glm::u8vec4 value = image.Pixel(std::clamp(px, 0, image.width - 1),
                                                  std::clamp(py, 0, image.height - 1));
            // Four bytes per pixel, row by row: x = 3, y = 2 in an atlas 1024 wide starts at byte
            // (2 * 1024 + 3) * 4 = 8204.
            uint8_t* out = &pixels[(static_cast<size_t>(y) * atlas.width + x) * 4];
            out[0] = value.r;
            out[1] = value.g;
            out[2] = value.b;
            out[3] = value.a;
        }
    }
}

void SpriteLibrary::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    // std::move is only a cast here; the pointer is emptied inside the assignment, after
    // sprite->name has been read for the key.
    sprites_[sprite->name] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) {
    if (builtInsPending_ && !name.empty() && name.front() == '@') LayOutBuiltIns();
    if (auto found = sprites_.find(name); found != sprites_.end()) {
        if (!unpainted_.empty() && unpainted_.count(name)) PaintBuiltIn(found->first);
        return found->second;
    }
    if (name.empty()) return nullptr;
    if (name.front() == '@') {
        // emplace reports true only for a name not yet in the set, which limits the warning to one
        // per name.
        if (reportedMissing_.emplace(name).second)
            Log::Warn("sprite '" + std::string(name) + "': no such built-in sprite");
        return nullptr;
    }
    return LoadContentImage(name);
}

std::shared_ptr<const Sprite> SpriteLibrary::LoadContentImage(std::string_view name) {
    auto missing = [&](const std::string& why) -> std::shared_ptr<const Sprite> {
        if (reportedMissing_.emplace(name).second)
            Log::Warn("sprite '" + std::string(name) + "': " + why);
        return nullptr;
    };
    // A name that failed once is not read or decoded again, so screens asking each frame stay
    // cheap. Only Add can still give it a sprite, because Find looks in sprites_ first.
    if (reportedMissing_.count(name)) return nullptr;
    if (!reader_) return missing("no content to read it from");
    const std::optional<std::string> bytes = reader_(name);
    if (!bytes) return missing("no such content file");
    if (!decoder_) return missing("no image decoder installed");
    std::string error;
    std::optional<PixelImage> image = decoder_(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
        error);
    if (!image || image->empty()) return missing(error.empty() ? "not an image" : error);
    image->name = std::string(name);
    auto sprite = MakeSprite(std::string(name), std::make_shared<PixelImage>(std::move(*image)));
    sprites_[std::string(name)] = sprite;
    return sprite;
}

// Each PaintBuiltIn call removes the entry it is given, which is what ends the loop. Sprites
// sharing a texture, as the built-ins do, add it to the list once.
std::vector<std::shared_ptr<const PixelImage>> SpriteLibrary::textures() {
    if (builtInsPending_) LayOutBuiltIns();
    while (!unpainted_.empty()) PaintBuiltIn(unpainted_.begin()->first);
    std::vector<std::shared_ptr<const PixelImage>> list;
    for (const auto& [name, sprite] : sprites_)
        if (sprite->texture && std::find(list.begin(), list.end(), sprite->texture) == list.end())
            list.push_back(sprite->texture);
    return list;
}

}  // namespace engine::ui
