#include "engine/render/Image.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

// The stb codecs are compiled here with static linkage, so that another module
// compiling its own copy cannot clash with ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
// The JPEG decoder reads tables a damaged file never defines from its own
// working memory: handed out zeroed, a picture decodes the same whatever was
// decoded (or allocated) before it.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
// Pictures come from hosts as well as from our content: only the two formats
// we use are decoded, the other codecs are not compiled.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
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

namespace {

// The stb JPEG decoder of Debian 12 (2.27) writes past its tables when the code
// counts of a Huffman table add up to more than 256; no valid JPEG has such a
// table, so a file with one is refused before it reaches the decoder. The walk
// follows the decoder's own reading: bytes between markers are skipped, a
// table is read while the segment's length says more follow, and entropy-coded
// data runs to the next marker that is not a restart. The decoder also reads
// tables that were never defined when a scan names one (a Huffman table, or
// the quantization table of a component it decodes): such scans are refused.
bool JpegTablesFit(std::span<const uint8_t> bytes) {
    const size_t size = bytes.size();
    // The start of image may follow any number of fill bytes.
    size_t at = 0;
    while (at < size && bytes[at] == 0xFF) ++at;
    if (at == 0 || at >= size || bytes[at] != 0xD8) return true;  // not a JPEG
    ++at;
    auto byte = [&](size_t place) -> unsigned { return place < size ? bytes[place] : 0; };
    bool defined[2][4] = {};  // [DC, AC][table id]
    bool quantization[4] = {};
    unsigned frameComponents = 0;
    unsigned componentIds[256] = {};
    unsigned componentTables[256] = {};  // quantization table of each frame component
    bool progressive = false;
    while (at + 1 < size) {
        if (bytes[at] != 0xFF || bytes[at + 1] == 0xFF) {  // no marker here, or a fill byte
            ++at;
            continue;
        }
        const unsigned marker = bytes[at + 1];
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 ||
            (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) return true;  // end of image
        const size_t length = byte(at + 2) << 8 | byte(at + 3);
        if (marker == 0xC4) {
            long left = static_cast<long>(length) - 2;
            size_t table = at + 4;
            while (left > 0) {
                if ((byte(table) >> 4) > 1 || (byte(table) & 15) > 3)
                    return true;  // refused anyway
                size_t codes = 0;
                for (size_t i = 1; i <= 16; ++i) codes += byte(table + i);
                if (codes > 256) return false;
                defined[byte(table) >> 4][byte(table) & 15] = true;
                table += 17 + codes;
                left -= static_cast<long>(17 + codes);
            }
            at = table;
            continue;
        }
        if (marker == 0xDB) {
            long left = static_cast<long>(length) - 2;
            size_t table = at + 4;
            while (left > 0) {
                const unsigned precision = byte(table) >> 4;
                if (precision > 1 || (byte(table) & 15) > 3) return true;  // refused anyway
                quantization[byte(table) & 15] = true;
                const size_t tableSize = precision == 0 ? 65 : 129;
                table += tableSize;
                left -= static_cast<long>(tableSize);
            }
        }
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            frameComponents = byte(at + 9);
            for (unsigned i = 0; i < frameComponents; ++i) {
                componentIds[i] = byte(at + 10 + 3 * i);
                componentTables[i] = byte(at + 12 + 3 * i);
                if (componentTables[i] > 3) return true;  // refused anyway
            }
        }
        if (marker == 0xC2) progressive = true;
        if (marker == 0xDA) {
            // A progressive image is dequantized once its scans are in, every
            // component with its table; a sequential one scan by scan.
            for (unsigned i = 0; i < frameComponents; ++i) {
                bool decoded = progressive;
                for (unsigned k = 0; k < byte(at + 4) && !decoded; ++k)
                    decoded = byte(at + 5 + 2 * k) == componentIds[i];
                if (decoded && !quantization[componentTables[i]]) return false;
            }
            const unsigned components = byte(at + 4);
            const unsigned spectralStart = byte(at + 5 + 2 * components);
            for (unsigned i = 0; i < components; ++i) {
                const unsigned dc = byte(at + 6 + 2 * i) >> 4;
                const unsigned ac = byte(at + 6 + 2 * i) & 15;
                if (dc > 3 || ac > 3) return true;  // refused anyway
                const bool usesDc = !progressive || spectralStart == 0;
                const bool usesAc = !progressive || spectralStart != 0;
                if ((usesDc && !defined[0][dc]) || (usesAc && !defined[1][ac])) return false;
            }
        }
        at += 2 + length;
        if (marker == 0xDA) {  // entropy-coded data up to the next marker that is not a restart
            while (at + 1 < size && !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 &&
                                      !(bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7)))
                ++at;
        }
    }
    return true;
}

// The stb PNG decoder reserves room for a data chunk as long as the chunk
// says it is before it reads a byte (a few bytes could ask for gigabytes), and
// copies to no buffer at all when the first data chunk is empty. A chunk that
// is longer than the file, or an empty first data chunk, is refused first.
bool PngChunksFit(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    const size_t size = bytes.size();
    if (size < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return true;
    auto word = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
               uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    constexpr uint32_t kData = 0x49444154;  // "IDAT"
    constexpr uint32_t kEnd = 0x49454E44;   // "IEND"
    bool sawData = false;
    for (size_t at = 8; at + 8 <= size;) {
        const uint32_t length = word(at);
        const uint32_t type = word(at + 4);
        if (length > size - at - 8) return false;
        if (type == kData) {
            if (length == 0 && !sawData) return false;
            sawData = true;
        }
        if (type == kEnd) return true;
        at += 12 + size_t{length};
    }
    return true;
}

}  // namespace

ImageResult DecodeImage(std::span<const uint8_t> bytes) {
    ImageResult result;
    if (!JpegTablesFit(bytes)) {
        result.error =
            "not an image: a JPEG Huffman table holds more than 256 codes, or a table is used "
            "undefined";
        return result;
    }
    if (!PngChunksFit(bytes)) {
        result.error =
            "not an image: a PNG chunk is longer than the file, or its first data is empty";
        return result;
    }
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
