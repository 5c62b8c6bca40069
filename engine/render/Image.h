#pragma once
// Image: decoded RGBA8 pixels, and the codecs around them (PNG/JPEG bytes in,
// PNG bytes or files out).
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/draw2d/PixelImage.h"

namespace engine {

/// Decoded pixels are the engine's one pixel image type.
using Image = PixelImage;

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
