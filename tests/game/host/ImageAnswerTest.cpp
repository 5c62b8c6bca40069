/*
 * Checks how callImgArr answers turn into sprites. An answer reads index, _Zorl_, then Base64 of a
 * picture, and an empty picture part means the default for that index. The fixture creates the
 * receiver, queues requests and records what each one gets, while the helpers build real PNG data.
 * The Base64 decoder is also tested alone.
 */
#include <optional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "engine/render/Image.h"
#include "game/host/Base64.h"
#include "game/host/ClientIdeSystem.h"

namespace {

// Packs three bytes into 24 bits and cuts them into four 6-bit indices. Missing bytes count as
// zero and their characters become '='. For "hi" the indices are 26, 6 and 36, giving "aGk=".
std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
    static const char* kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) |
                               (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                               (i + 2 < bytes.size() ? uint32_t{bytes[i + 2]} : 0);
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += i + 1 < bytes.size() ? kAlphabet[group >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::string PngBase64(int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    // Fills all four channels, alpha included, so any pixel must read back as (200, 200, 200,
    // 200).
    image.rgba.assign(static_cast<size_t>(width * height * 4), 200);
    return EncodeBase64(engine::EncodePng(image));
}

class ImageAnswer : public BridgeFixture {
protected:
    ImageAnswer() { CreateReceiver(); }
    /// Index into `answers` of a new waiting request.
    size_t Request(int index) {
        const size_t slot = answers.size();
        answers.emplace_back();
        // Captures the slot number and not a reference, since a later emplace_back may move the
        // elements.
        ClientIdeSystem::Control(
            "CustomizeImg", index,
            ClientIdeSystem::SpriteCallback([this, slot](SpriteRef s) { answers[slot] = s; }));
        return slot;
    }
    // An empty optional means no answer yet; a null sprite inside it means answered without a
    // picture.
    std::vector<std::optional<SpriteRef>> answers;
};

}  // namespace

TEST_F(ImageAnswer, AnEmptyPictureServesTheDefaultOfTheIndex) {
    const size_t start = Request(1);
    engine::LogCapture log;
    // The index in the answer wins over the one requested: 2 selects the second default, at
    // position 1.
    Answer("callImgArr", "2_Zorl_");
    ASSERT_TRUE(answers[start].has_value());
    EXPECT_EQ(*answers[start], defaultPictures_[1]);
    EXPECT_TRUE(log.HasLine("没有自定义图片使用默认参数"));
}

TEST_F(ImageAnswer, APictureIsDecodedIntoASpriteOfItsSize) {
    const size_t menu = Request(3);
    Answer("callImgArr", "3_Zorl_" + PngBase64(6, 4));
    ASSERT_TRUE(answers[menu].has_value());
    ASSERT_NE(*answers[menu], nullptr);
    EXPECT_EQ((*answers[menu])->size(), glm::vec2(6.0f, 4.0f));
    EXPECT_EQ((*answers[menu])->texture->Pixel(5, 3), glm::u8vec4(200, 200, 200, 200));
}

TEST_F(ImageAnswer, Base64ThatIsNoPictureAnswersWithNone) {
    const size_t loading = Request(2);
    Answer("callImgArr", "2_Zorl_aGVsbG8=");  // "hello"
    ASSERT_TRUE(answers[loading].has_value());
    EXPECT_EQ(*answers[loading], nullptr);
}

// Covers a missing separator, an index that is no number, empty, 4 or 0 with three defaults, and
// broken Base64. None uses up the request, unlike valid Base64 that holds no picture.
TEST_F(ImageAnswer, MalformedAnswersAreLoggedAndTheRequestKeepsWaiting) {
    const size_t start = Request(1);
    for (const char* bad :
         {"2", "x_Zorl_", "_Zorl_", "4_Zorl_", "0_Zorl_", "1_Zorl_!!!!", "1_Zorl_abc"}) {
        engine::LogCapture log;
        Answer("callImgArr", bad);
        EXPECT_FALSE(answers[start].has_value()) << bad;
        EXPECT_EQ(log.Count("callImgArr: "), 1) << bad;
    }
    Answer("callImgArr", "1_Zorl_");
    EXPECT_EQ(answers[start], defaultPictures_[0]);
}

// Line breaks are skipped and empty text gives an empty result, not a failure. Padding is required
// and must end the text, and the URL alphabet is refused.
TEST(DecodeBase64, StandardAlphabetWithPadding) {
    EXPECT_EQ(DecodeBase64("aGVsbG8="), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(DecodeBase64("aGk="), (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_EQ(DecodeBase64("aGV5\r\naGk="), (std::vector<uint8_t>{'h', 'e', 'y', 'h', 'i'}));
    EXPECT_EQ(DecodeBase64(""), std::vector<uint8_t>{});
    for (const char* bad : {"aGk", "a===", "aG=k", "aGk=aGk=", "aG-_", "****"})
        EXPECT_FALSE(DecodeBase64(bad).has_value()) << bad;
}
