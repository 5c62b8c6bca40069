/*
 * Checks decoding and encoding of pictures and the Texture built from them, using inputs made in
 * memory. Sample gives an image for lossless PNG round trips, Jpeg encodes a flat colour with
 * stb_image_write, and RisingDcJpeg assembles a JPEG by hand that no ordinary encoder would write.
 * Later tests patch single bytes of sound files to reach particular refusals and match part of the
 * error text, so a case refused for another reason fails. The last test decodes one damaged file
 * after two different pictures and expects identical pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using engine::DecodeImage;
using engine::EncodePng;
using engine::Image;
using engine::Texture;

namespace {

// A 4 x 2 image: each pixel has its own colour.
Image Sample() {
    Image image;
    image.width = 4;
    image.height = 2;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Pixel (3, 1) becomes (180, 200, 165, 254). Alpha is 254 in the second row so that a
            // round trip that drops alpha or forces it to 255 is noticed.
            image.rgba.insert(image.rgba.end(),
                              {static_cast<uint8_t>(x * 60), static_cast<uint8_t>(y * 200),
                               static_cast<uint8_t>(255 - x * 30), static_cast<uint8_t>(255 - y)});
        }
    }
    return image;
}

// Encodes a picture of one flat colour. A lower quality gives a coarser quantization table, which
// the damaged-scan test uses to make two clearly different predecessors.
std::vector<uint8_t> Jpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b,
                          int quality = 95) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            // The writer may hand over its output in several pieces, so each call appends to the
            // vector passed as context.
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                          static_cast<uint8_t*>(data) + size);
        },
        &out, width, height, 3, rgb.data(), quality);
    return out;
}

// A grey JPEG, one row of `blocks` blocks, whose every DC difference is the
// largest there is (+32767) and whose every block ends at once: with a
// quantization step of 255 the DC terms pass the range of int after 258
// blocks. Without its quantization table the frame still names table 0.
std::vector<uint8_t> RisingDcJpeg(int blocks, bool withQuantizationTable) {
    std::vector<uint8_t> out = {0xFF, 0xD8};
    if (withQuantizationTable) {
        // The segment length 0x43 is 67: two length bytes, one table id and the 64 entries that
        // follow.
        out.insert(out.end(), {0xFF, 0xDB, 0x00, 0x43, 0x00});
        out.insert(out.end(), 64, 0xFF);
    }
    // The frame header stores the width in 16 bits, so blocks must not exceed 8191. For 300 blocks
    // the width is 2400, stored as 0x09 0x60.
    const int width = 8 * blocks;
    out.insert(out.end(),
               {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, static_cast<uint8_t>(width >> 8),
                static_cast<uint8_t>(width & 0xFF), 0x01, 0x01, 0x11, 0x00});
    // DC table 0: the one code "0" stands for size 15; AC table 0: "0" ends the block.
    for (const uint8_t tableClass : {uint8_t{0x00}, uint8_t{0x10}}) {
        // The length 0x14 is 20: two length bytes, the table class, 16 counts and one symbol. The
        // first count is 1 and the other 15 are 0, so the table holds a single one-bit code.
        out.insert(out.end(), {0xFF, 0xC4, 0x00, 0x14, tableClass, 0x01});
        out.insert(out.end(), 15, 0x00);
        out.push_back(tableClass == 0x00 ? 0x0F : 0x00);
    }
    out.insert(out.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
    std::vector<bool> bits;
    // Each block takes 17 bits. One step adds 32767 * 255 = 8355585 to the dequantized DC, so 257
    // blocks reach 2147385345, which still fits an int, and the 258th exceeds 2147483647. 300
    // blocks give 5100 bits, padded with four ones to 638 bytes.
    for (int i = 0; i < blocks; ++i) {
        bits.push_back(false);              // DC size 15
        bits.insert(bits.end(), 15, true);  // +32767
        bits.push_back(false);              // end of block
    }
    while (bits.size() % 8 != 0) bits.push_back(true);
    for (size_t i = 0; i < bits.size(); i += 8) {
        uint8_t byte = 0;
        for (size_t bit = 0; bit < 8; ++bit) byte = static_cast<uint8_t>(byte << 1 | bits[i + bit]);
        out.push_back(byte);
        // Without the stuffed zero a decoder would read 0xFF and the next byte as a marker and end
        // the scan early.
        if (byte == 0xFF) out.push_back(0x00);  // a data byte 0xFF is followed by 0x00
    }
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

}  // namespace

TEST(Image, PngRoundTripKeepsEveryPixel) {
    const Image original = Sample();
    const std::vector<uint8_t> png = EncodePng(original);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    const auto decoded = DecodeImage(png);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.image.width, 4);
    EXPECT_EQ(decoded.image.height, 2);
    EXPECT_EQ(decoded.image.rgba, original.rgba);
    EXPECT_EQ(decoded.image.Pixel(3, 1), glm::u8vec4(180, 200, 165, 254));
}

TEST(Image, JpegDecodesToRgba) {
    const auto decoded = DecodeImage(Jpeg(16, 8, 200, 40, 40));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.image.width, 16);
    EXPECT_EQ(decoded.image.height, 8);
    const glm::u8vec4 pixel = decoded.image.Pixel(8, 4);
    // JPEG is lossy, so colours get a tolerance. Alpha must be exactly 255, because the format
    // stores none.
    EXPECT_NEAR(pixel.r, 200, 6);
    EXPECT_NEAR(pixel.g, 40, 6);
    EXPECT_EQ(pixel.a, 255);
}

TEST(Image, BytesThatAreNoImageGiveAClearError) {
    const std::vector<uint8_t> png = EncodePng(Sample());
    const std::string text = "<html>404 not found</html>";
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        std::vector<uint8_t>(text.begin(), text.end()),
        std::vector<uint8_t>(png.begin(), png.begin() + 20),  // a cut-off download
    };
    for (const auto& bytes : cases) {
        const auto decoded = DecodeImage(bytes);
        EXPECT_FALSE(decoded.ok());
        // rfind with position 0 matches only at the start, so this tests the prefix of the
        // message.
        EXPECT_EQ(decoded.error.rfind("not an image", 0), 0u) << decoded.error;
        EXPECT_TRUE(decoded.image.empty());

        const auto texture = Texture::FromEncoded(bytes);
        EXPECT_FALSE(texture.ok());
        EXPECT_EQ(texture.error, decoded.error);
    }
}

TEST(Texture, FromEncodedBytesHoldsThePixels) {
    const auto result = Texture::FromEncoded(EncodePng(Sample()));
    ASSERT_TRUE(result.ok()) << result.error;
    const Texture& texture = *result.texture;
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.format(), engine::TextureFormat::Rgba8);
    EXPECT_EQ(texture.pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(texture.pixels()[4], 60) << "red of pixel (1, 0)";

    const uint64_t before = texture.revision();
    // texture refers to the same object as result.texture, so the revision read below reflects
    // this change. Red goes from 0 to 7, and Touch follows the write to announce it.
    result.texture->mutablePixels()[0] = 7;
    result.texture->Touch();
    EXPECT_GT(texture.revision(), before) << "the device sees that it must upload again";
}

TEST(Image, WritePngFileWritesADecodableFileOrSaysWhy) {
    const auto path = std::filesystem::temp_directory_path() / "brawn_render_test_shot.png";
    ASSERT_EQ(engine::WritePngFile(path.string(), Sample()), "");
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // The file is removed before the decoding checks, so a failure there leaves nothing behind in
    // the temp folder.
    std::filesystem::remove(path);
    const auto decoded = DecodeImage(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.image.rgba, Sample().rgba);

    const std::string error = engine::WritePngFile("/nonexistent-folder/shot.png", Sample());
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
    // Success is the empty string, so an image without pixels must produce some message.
    EXPECT_NE(engine::WritePngFile(path.string(), Image{}), "");
}

// Pictures reach the decoder from hosts: files built to break it are refused
// before it sees them, and only the two formats the game uses are decoded.
TEST(Image, CraftedPicturesAreRefusedAndOtherFormatsAreNotDecoded) {
    // Works on its own copy of the JPEG. The search starts after the two-byte start marker, and
    // the bound at + 21 keeps the last patched byte, at + 20, inside the data. The fill bytes go
    // in front only after patching.
    auto withHugeHuffmanTable = [](std::vector<uint8_t> jpeg, size_t fillBytes) {
        for (size_t at = 2; at + 21 < jpeg.size(); ++at) {
            if (jpeg[at] != 0xFF || jpeg[at + 1] != 0xC4) continue;
            // The 16 counts follow the marker, the length and the table class, hence offset 5. 16
            // * 0x20 = 512 codes, while a table may hold at most 256.
            for (size_t i = 0; i < 16; ++i) jpeg[at + 5 + i] = 0x20;  // 512 codes
            break;
        }
        jpeg.insert(jpeg.begin(), fillBytes, 0xFF);
        return jpeg;
    };
    std::vector<uint8_t> hugeChunk = EncodePng(Sample());
    for (size_t at = 8; at + 8 <= hugeChunk.size(); ++at) {
        // A PNG chunk starts with a 4-byte big-endian length followed by its type, so the type is
        // sought at + 4 and the byte at `at` is the length's highest. 0x7F there makes the length
        // at least 2130706432.
        if (std::equal(hugeChunk.begin() + at + 4, hugeChunk.begin() + at + 8, "IDAT")) {
            hugeChunk[at] = 0x7F;  // 2 GB of data in a file of a hundred bytes
            break;
        }
    }
    std::vector<uint8_t> bmp;
    const Image sample = Sample();
    stbi_write_bmp_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                          static_cast<uint8_t*>(data) + size);
        },
        &bmp, sample.width, sample.height, 4, sample.rgba.data());
    std::vector<uint8_t> undefinedTable = Jpeg(8, 8, 9, 9, 9);
    for (size_t at = 2; at + 7 < undefinedTable.size(); ++at) {
        if (undefinedTable[at] != 0xFF || undefinedTable[at + 1] != 0xDA) continue;
        // Offset 6 skips the marker, the length, the component count and the component id. The
        // high half of the byte picks the DC table and stays 0; the low half picks the AC table.
        undefinedTable[at + 6] = 0x03;  // the first component's scan uses AC table 3: never defined
        break;
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // A fragment the decoder's message must contain, not the whole text.
        const char* error;
    };
    const Case cases[] = {
        {"a scan naming a table never defined", undefinedTable, "used undefined"},
        {"a frame naming a quantization table never defined", RisingDcJpeg(300, false),
         "used undefined"},
        {"Huffman table over 256 codes", withHugeHuffmanTable(Jpeg(8, 8, 9, 9, 9), 0), "Huffman"},
        {"the same after fill bytes", withHugeHuffmanTable(Jpeg(8, 8, 9, 9, 9), 3), "Huffman"},
        {"PNG chunk longer than the file", hugeChunk, "PNG chunk"},
        {"BMP", bmp, "not an image"},
    };
    for (const Case& c : cases) {
        const auto decoded = DecodeImage(c.bytes);
        EXPECT_FALSE(decoded.ok()) << c.what;
        EXPECT_NE(decoded.error.find(c.error), std::string::npos)
            << c.what << ": " << decoded.error;
    }
    // The counterpart to the refused case with fill bytes: the padding alone must not cause a
    // refusal.
    std::vector<uint8_t> filled = Jpeg(8, 8, 200, 40, 40);
    filled.insert(filled.begin(), 2, 0xFF);
    EXPECT_TRUE(DecodeImage(filled).ok()) << "fill bytes before a sound JPEG are allowed";
}

// A damaged scan decodes to garbage and never stops the game, and to the same
// garbage whatever picture was decoded before it: the decoder starts from
// clean working memory.
TEST(Image, DamagedScanDecodesTheSameWhateverCameBefore) {
    const std::vector<uint8_t> risingDc = RisingDcJpeg(300, true);
    ASSERT_TRUE(DecodeImage(Jpeg(16, 16, 200, 40, 40, 95)).ok());
    const auto afterFine = DecodeImage(risingDc);
    // Differs from the first picture in both colour and quality, so leftovers from either decode,
    // such as its quantization table or coefficients, would be likely to show up as differing
    // pixels.
    ASSERT_TRUE(DecodeImage(Jpeg(16, 16, 20, 240, 90, 3)).ok());
    const auto afterCoarse = DecodeImage(risingDc);
    ASSERT_TRUE(afterFine.ok()) << afterFine.error;
    EXPECT_EQ(afterFine.image.width, 2400);
    EXPECT_EQ(afterFine.image.height, 8);
    EXPECT_EQ(afterFine.image.rgba, afterCoarse.image.rgba);
}
