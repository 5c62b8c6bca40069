#pragma once
// Sprites drawn in code: panel shapes and the game's icons, anti-aliased RGBA.
// Shapes are white so that an Image's colour tints them (a navy panel, an
// orange button); the coin is gold and the fist red, as they always are.
#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace engine::ui::procedural {

/// A white rounded rectangle; `radius` in pixels. Slice it with borders = radius.
PixelImage RoundedRect(int width, int height, float radius);
/// A white disc.
PixelImage Circle(int diameter);
/// A white ring of `thickness` pixels (a joystick's base).
PixelImage Ring(int diameter, float thickness);

// Icons, `size` x `size` pixels.
PixelImage CoinIcon(int size);   // gold coin with a rim and a star
PixelImage FistIcon(int size);   // red fist, dark outline
PixelImage GearIcon(int size);   // white gear (settings)
PixelImage PlayIcon(int size);   // white triangle pointing right
PixelImage StarIcon(int size);   // white five-pointed star
PixelImage LockIcon(int size);   // white padlock with a keyhole
PixelImage CloseIcon(int size);  // white X

}  // namespace engine::ui::procedural
