#pragma once
// Texture: pixels the renderer samples (materials, particles, UI quads, glyph
// atlas pages). The pixels stay on the CPU; the render device uploads a
// texture on first use and again whenever its revision changes, and drops it
// once the texture is gone; make textures with make_shared (or the factories).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

enum class TextureFormat {
    Rgba8,   // 4 bytes per pixel
    Alpha8,  // 1 byte per pixel, sampled as white with that alpha (glyph atlases)
};
enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

class Texture;

/// A texture, or the reason there is none.
struct TextureResult {
    std::shared_ptr<Texture> texture;
    std::string error;  // empty on success

    bool ok() const { return texture != nullptr; }
};

class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// A texture of the given size, every byte 0.
    Texture(int width, int height, TextureFormat format);

    static std::shared_ptr<Texture> FromImage(const Image& image);
    /// A texture that samples `image`'s own pixels (no copy, the image stays alive
    /// with it) and is uploaded again whenever the image's revision grows. Its size
    /// follows the image; it is written through the image (mutablePixels() is empty).
    static std::shared_ptr<Texture> Showing(std::shared_ptr<const PixelImage> image);
    /// Decodes PNG or JPEG bytes; `error` says why when the bytes are no image.
    static TextureResult FromEncoded(std::span<const uint8_t> bytes);
    /// A texture of one colour (components 0..255).
    static std::shared_ptr<Texture> Solid(int width, int height, glm::u8vec4 rgba);

    int width() const { return source_ ? std::max(source_->width, 1) : width_; }
    int height() const { return source_ ? std::max(source_->height, 1) : height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::Rgba8 ? 4 : 1; }

    /// Rows from top to bottom; empty for an image whose pixels do not match its size.
    std::span<const uint8_t> pixels() const;
    /// Writable pixels, rows from top to bottom; call Touch() after writing.
    std::span<uint8_t> mutablePixels() { return pixels_; }
    /// Marks the pixels as changed, so the device uploads them again.
    void Touch() { ++revision_; }
    /// Grows with every change of the pixels.
    uint64_t revision() const { return revision_ + (source_ ? source_->revision() : 0); }

    // Sampling state, read by the device at upload time.
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;  // built on upload; off for UI art and atlases

    std::string name;  // for diagnostics

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<uint8_t> pixels_;  // empty when showing an image
    std::shared_ptr<const PixelImage> source_;
    uint64_t revision_ = 1;
};

}  // namespace engine
