// The prop strip labeller: names after the "-" of each entry, pictures by position.
#include <gtest/gtest.h>

#include "RewardWorld.h"
#include "game/ui/rewards/ImageManage.h"

namespace {

// Covers the prop strip labeller and the host's operate events. The labeller fills two parallel
// lists, texts and images, by position. An operate event creates an object with a tag, which opens
// its panel and is gone again one frame after that panel is hidden.
class PropStrip : public RewardWorld {};

TEST_F(PropStrip, LabelsTakeTheNameAfterTheDashAndImagesTheirPicture) {
    engine::GameObject* strip = engine.CreateGameObject("strip");
    // The strip stays inactive until its lists are filled, because the labeller does its work when
    // the strip comes to life; on an active strip it could run before the items exist.
    strip->SetActive(false);
    auto* labeller = strip->AddComponent<ImageManage>();
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* item = engine.CreateGameObject("item" + std::to_string(i), strip);
        labeller->texts.emplace_back(item->AddComponent<engine::ui::Text>());
        labeller->images.emplace_back(
            engine.CreateGameObject("picture", item)->AddComponent<engine::ui::Image>());
    }
    labeller->imageList = {"@coin", "@star"};  // fewer pictures than places: the rest keep theirs
    strip->SetActive(true);
    Frames(1);
    const std::vector<std::string> expected{"随机汽车", "火箭筒",   "随即飞机", "散弹枪",
                                            "手雷无限", "随机坦克", "双倍阳光", "冲锋枪",
                                            "手雷*10",  "子弹无限"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(labeller->texts[i]->text, expected[i]) << i;
    EXPECT_EQ(labeller->images[0]->spriteName(), "@coin");
    EXPECT_EQ(labeller->images[1]->spriteName(), "@star");
    EXPECT_EQ(labeller->images[2]->spriteName(), "");
}

TEST_F(PropStrip, OperateEventsCreateTaggedHoldersThatLeaveWithTheirPanel) {
    struct Case {
        const char* event;
        const char* tag;
        const char* panel;
    };
    for (const Case& c :
         {Case{"Random props", "FD", "FDPanel"}, Case{"Lucky bag rain", "FDY", "FDYPanel"}}) {
        host->Answer("callAcceptOperate", c.event);
        Frames(3);
        ASSERT_NE(engine.FindWithTag(c.tag), nullptr) << c.event;
        EXPECT_TRUE(Shown(c.panel)) << c.event;
        UIManager::Instance().HidePanel(c.panel);
        // One frame is enough for the tagged object to go and for game time to run again; the
        // panel itself may still be fading, hence the 0.6 s before the next event.
        Frames(1);
        EXPECT_EQ(engine.FindWithTag(c.tag), nullptr) << c.event;
        EXPECT_EQ(engine.time().timeScale, 1.0f);
        Advance(0.6);
    }
    // Differs from the real event only in its small r, and must create nothing.
    host->Answer("callAcceptOperate", "random props");  // names are exact
    Frames(3);
    EXPECT_EQ(engine.FindWithTag("FD"), nullptr);
}

}  // namespace
