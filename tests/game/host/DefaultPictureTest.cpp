// The operate object's default pictures, named by its template: each is decoded
// the first time a custom-image answer asks for it, not when the receiver is made.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "engine/render/Image.h"
#include "engine/ui/Ui.h"
#include "game/framework/GameScenes.h"
#include "game/host/ClientIdeSystem.h"

namespace {

// A picture whose every pixel differs, so a wrong or shifted copy shows.
engine::Image Gradient(int width, int height, uint8_t blue) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(60 * y), blue,
                                  static_cast<uint8_t>(255 - 10 * x)});
    return image;
}

class DefaultPicture : public BridgeFixture {
protected:
    DefaultPicture() {
        engine::ui::Install(engine_);
        UseContentPictures(engine_);  // the game's own PNG decoder
        files_["images/Start.png"] = Gradient(5, 3, 10);
        files_["images/Menu.png"] = Gradient(4, 2, 90);
        engine::ui::SpriteLibrary& sprites = engine::ui::Find(engine_)->sprites();
        sprites.SetContentReader([this](std::string_view path) -> std::optional<std::string> {
            const auto file = files_.find(std::string(path));
            if (file == files_.end()) return std::nullopt;
            ++reads_;
            const std::vector<uint8_t> png = engine::EncodePng(file->second);
            return std::string(png.begin(), png.end());
        });
        engine_.resources().RegisterTemplate("Prefabs/ZoOperate", [](engine::Engine& e) {
            engine::GameObject* root = e.CreateTemplate("ZoOperate");
            root->AddComponent<ZoOperateFunction>()->customizeImgNames = {
                "images/Start.png", "images/Missing.png", "images/Menu.png"};
            return root;
        });
        CreateReceiver();
        Frame();
    }
    /// Asks for custom picture `index`, the host answering with its default.
    std::optional<SpriteRef> DefaultOf(int index) {
        std::optional<SpriteRef> answer;
        ClientIdeSystem::Control("CustomizeImg", index,
                                 ClientIdeSystem::SpriteCallback([&](SpriteRef s) { answer = s; }));
        Answer("callImgArr", std::to_string(index) + "_Zorl_");
        return answer;
    }

    std::map<std::string, engine::Image> files_;
    int reads_ = 0;
};

TEST_F(DefaultPicture, NothingIsReadBeforeItIsAskedFor) {
    EXPECT_EQ(reads_, 0);
    ASSERT_NE(Operate(), nullptr);
    EXPECT_EQ(Operate()->CustomizeImgCount(), 3);
}

TEST_F(DefaultPicture, TheFirstRequestDecodesThePictureWithItsOwnPixels) {
    const std::optional<SpriteRef> menu = DefaultOf(3);
    ASSERT_TRUE(menu.has_value());
    ASSERT_NE(*menu, nullptr);
    EXPECT_EQ(reads_, 1);  // only the picture asked for
    const engine::Image& expected = files_["images/Menu.png"];
    EXPECT_EQ((*menu)->size(), glm::vec2(4.0f, 2.0f));
    EXPECT_EQ((*menu)->texture->rgba, expected.rgba);
    EXPECT_EQ(*menu, engine::ui::Find(engine_)->sprites().Find("images/Menu.png"));

    const std::optional<SpriteRef> again = DefaultOf(3);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *menu);  // the same sprite, not decoded twice
    EXPECT_EQ(reads_, 1);

    const std::optional<SpriteRef> start = DefaultOf(1);
    ASSERT_TRUE(start.has_value() && *start);
    EXPECT_EQ((*start)->texture->rgba, files_["images/Start.png"].rgba);
    EXPECT_EQ(reads_, 2);
}

TEST_F(DefaultPicture, APictureThatCannotBeLoadedAnswersWithNoneAsBefore) {
    engine::LogCapture log;
    const std::optional<SpriteRef> missing = DefaultOf(2);
    ASSERT_TRUE(missing.has_value());  // the request is answered...
    EXPECT_EQ(*missing, nullptr);      // ...with no picture
    EXPECT_TRUE(log.HasLine("没有自定义图片使用默认参数"));
    EXPECT_TRUE(log.Contains("images/Missing.png"));

    // An index beyond the named pictures is still an error that answers nobody.
    std::optional<SpriteRef> beyond;
    ClientIdeSystem::Control("CustomizeImg", 4,
                             ClientIdeSystem::SpriteCallback([&](SpriteRef s) { beyond = s; }));
    Answer("callImgArr", "4_Zorl_");
    EXPECT_FALSE(beyond.has_value());
    EXPECT_TRUE(log.Contains("callImgArr: no default picture 4"));
}

}  // namespace
