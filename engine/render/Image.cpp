#include "engine/render/Image.h"

#include <cerrno>
#include <cstring>
#include <fstream>

// The stb codecs are compiled here with static linkage, so that another module
// compiling its own copy cannot clash with ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

ImageResult DecodeImage(std::span<const uint8_t> bytes) {
    ImageResult result;
    if (bytes.empty()) {
        result.error = "not an image: no bytes";
        return result;
    }
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        result.error = "not an image: more than 2 GB of data";
        return result;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                            &height, &channels, 4);
    if (!pixels) {
        result.error = std::string("not an image: ") + stbi_failure_reason();
        return result;
    }
    result.image.width = width;
    result.image.height = height;
    result.image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return result;
}

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    out.insert(out.end(), begin, begin + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                           image.width * 4);
    return out;
}

std::string WritePngFile(const std::string& path, const Image& image) {
    if (image.empty()) return "cannot write " + path + ": the image is empty";
    const std::vector<uint8_t> png = EncodePng(image);
    std::ofstream file(path, std::ios::binary);
    if (!file) return "cannot write " + path + ": " + std::strerror(errno);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) return "cannot write " + path + ": " + std::strerror(errno);
    return {};
}

}  // namespace engine
