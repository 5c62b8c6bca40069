#include "SpriteLibrary.h"

#include <algorithm>

#include "internal/ProceduralSprites.h"
#include "SpriteAtlas.h"
#include "engine/core/Log.h"

namespace engine::ui {

void SpriteLibrary::DrawBuiltIns() {
    builtInsPending_ = false;
    constexpr int kIconSize = 128;
    SpriteAtlas atlas;
    atlas.Add("@white", PixelImage(8, 8, {255, 255, 255, 255}));
    atlas.Add("@rounded", procedural::RoundedRect(96, 96, 32.0f), {32.0f, 32.0f, 32.0f, 32.0f});
    atlas.Add("@roundedSmall", procedural::RoundedRect(48, 48, 16.0f),
              {16.0f, 16.0f, 16.0f, 16.0f});
    atlas.Add("@circle", procedural::Circle(kIconSize));
    atlas.Add("@ring", procedural::Ring(kIconSize, 14.0f));
    atlas.Add("@coin", procedural::CoinIcon(kIconSize));
    atlas.Add("@fist", procedural::FistIcon(kIconSize));
    atlas.Add("@gear", procedural::GearIcon(kIconSize));
    atlas.Add("@play", procedural::PlayIcon(kIconSize));
    atlas.Add("@star", procedural::StarIcon(kIconSize));
    atlas.Add("@lock", procedural::LockIcon(kIconSize));
    atlas.Add("@close", procedural::CloseIcon(kIconSize));
    for (auto& sprite : atlas.Build("ui-atlas")) Add(std::move(sprite));
}

void SpriteLibrary::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    sprites_[sprite->name] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) {
    if (builtInsPending_ && !name.empty() && name.front() == '@') DrawBuiltIns();
    if (auto found = sprites_.find(name); found != sprites_.end()) return found->second;
    if (name.empty()) return nullptr;
    if (name.front() == '@') {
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

std::vector<std::shared_ptr<const PixelImage>> SpriteLibrary::textures() {
    if (builtInsPending_) DrawBuiltIns();
    std::vector<std::shared_ptr<const PixelImage>> list;
    for (const auto& [name, sprite] : sprites_)
        if (sprite->texture && std::find(list.begin(), list.end(), sprite->texture) == list.end())
            list.push_back(sprite->texture);
    return list;
}

}  // namespace engine::ui
