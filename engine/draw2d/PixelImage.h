#pragma once
// PixelImage: RGBA8 pixels, rows from top to bottom: what image files decode to,
// what the UI's sprites sample and what textures are made from. Its revision
// grows with every change made through it, so whoever copies the pixels (the
// renderer's textures) knows when to copy again.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;              // pixels
    int height = 0;             // pixels
    std::vector<uint8_t> rgba;  // width * height * 4 bytes; fill it before the image is
                                // shown, change it afterwards through the calls below
    std::string name;           // for diagnostics ("ui-atlas", "Images/Skyline.png")

    PixelImage() = default;
    PixelImage(int w, int h, glm::u8vec4 fill = {255, 255, 255, 0});
    PixelImage(const PixelImage&) = default;
    PixelImage(PixelImage&&) = default;
    /// Replacing the pixels of an image counts as a change of it too.
    PixelImage& operator=(const PixelImage& other);
    PixelImage& operator=(PixelImage&& other) noexcept;

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y) counted from the top-left corner; outside: (0, 0, 0, 0).
    glm::u8vec4 Pixel(int x, int y) const;
    /// Sets one pixel (nothing outside the image) and counts a change.
    void SetPixel(int x, int y, glm::u8vec4 value);
    /// All pixels for writing; counts a change.
    std::span<uint8_t> MutablePixels() {
        ++revision_;
        return rgba;
    }
    /// Grows with every change made through SetPixel or MutablePixels.
    uint64_t revision() const { return revision_; }

private:
    uint64_t revision_ = 1;
};

}  // namespace engine
