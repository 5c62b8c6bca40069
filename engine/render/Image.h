#pragma once
// Image: decoded RGBA8 pixels, and the codecs around them (PNG/JPEG bytes in,
// PNG bytes or files out).
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// RGBA8 pixels, rows from top to bottom.
struct Image {
    int width = 0;              // pixels
    int height = 0;             // pixels
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y) counted from the top-left corner, components 0..255.
    glm::u8vec4 Pixel(int x, int y) const;
};

/// An image, or the reason there is none.
struct ImageResult {
    Image image;
    std::string error;  // empty on success, otherwise a sentence for the log

    bool ok() const { return error.empty(); }
};

/// Decodes PNG or JPEG bytes (BMP, TGA and GIF's first frame also work).
/// Bytes that are no image give an error such as "not an image: unknown image type".
ImageResult DecodeImage(std::span<const uint8_t> bytes);

/// The image as PNG file bytes (empty when the image is empty).
std::vector<uint8_t> EncodePng(const Image& image);

/// Writes the image as a PNG file; returns an error text, empty on success.
std::string WritePngFile(const std::string& path, const Image& image);

}  // namespace engine
