/*
 * Stores and edits RGBA8 pixels in one byte vector, four bytes a pixel. Reads and writes outside
 * the image are turned away before Offset finds the byte. Assignment and SetPixel raise the
 * revision, so a holder of an older number can tell that its copy is stale.
 */
#include "PixelImage.h"

#include <algorithm>

namespace engine {

namespace {
// Widening before the multiplication keeps the product out of int range limits; pixel (2, 1) in a
// width of 4 starts at byte 24.
size_t Offset(int x, int y, int width) {
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}
}  // namespace

PixelImage::PixelImage(int w, int h, glm::u8vec4 fill) : width(w), height(h) {
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

PixelImage& PixelImage::operator=(const PixelImage& other) {
    if (this == &other) return *this;
    // Going past both revisions keeps the number growing whichever image was ahead: 5 and 9 give
    // 10 either way round.
    const uint64_t next = std::max(revision_, other.revision_) + 1;
    width = other.width;
    height = other.height;
    rgba = other.rgba;
    name = other.name;
    revision_ = next;
    return *this;
}

PixelImage& PixelImage::operator=(PixelImage&& other) noexcept {
    if (this == &other) return *this;
    const uint64_t next = std::max(revision_, other.revision_) + 1;
    width = other.width;
    height = other.height;
    rgba = std::move(other.rgba);
    name = std::move(other.name);
    revision_ = next;
    return *this;
}

glm::u8vec4 PixelImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const size_t at = Offset(x, y, width);
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

void PixelImage::SetPixel(int x, int y, glm::u8vec4 value) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const size_t at = Offset(x, y, width);
    rgba[at] = value.r;
    rgba[at + 1] = value.g;
    rgba[at + 2] = value.b;
    rgba[at + 3] = value.a;
    ++revision_;
}

}  // namespace engine
