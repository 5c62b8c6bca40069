#pragma once
// The picture type the bridge hands to custom-image callbacks.
#include <memory>

#include "engine/ui/Sprite.h"

/// A picture, or none (nullptr).
using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;
