// The intro box: typing starts 0.5 s into the level, one character per 0.1 s of
// game time, stops while the game is paused, and the OK button shows only once
// the last character has been typed and its wait has passed; OK closes the box.
#include <cstring>

#include "MissionWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/missions/MissionBuilder.h"
#include "game/gameplay/missions/UITextTypeWriter.h"

namespace {

class TypeWriter : public MissionWorld {
protected:
    TypeWriter() {
        ShowHud();  // the HUD is over the level canvas: OK must still take the tap
        if (engine::GameObject* box = missions::BuildIntroBox(engine))
            writer = box->GetComponent<UITextTypeWriter>();
    }
    void SetUp() override {
        ASSERT_NE(writer, nullptr);
        ASSERT_TRUE(writer->txt && writer->Obj && writer->OkButton);
    }
    std::string Shown() const { return writer->txt->text; }
    bool OkShown() const { return writer->OkButton->activeInHierarchy(); }
    void Step() { engine.RunFrame(kStep); }

    static constexpr double kStep = 0.01;
    UITextTypeWriter* writer = nullptr;
};

TEST_F(TypeWriter, OneCharacterPerTenthOfASecondThenOk) {
    const std::string story = UITextTypeWriter::kStory;
    EXPECT_FALSE(OkShown());
    double now = 0.0;
    while (Shown().empty() && now < 1.0) {
        Step();
        now += kStep;
    }
    EXPECT_NEAR(now, 0.5, 2.5 * kStep) << "typing starts 0.5 s after the first frame";
    EXPECT_EQ(Shown(), story.substr(0, 1));
    // Each further character comes one wait (0.1 s, ending on a frame) after the last.
    double lastChange = now;
    size_t shown = 1;
    bool sawFullTextWithoutOk = false;
    while (!OkShown() && now < 20.0) {
        Step();
        now += kStep;
        ASSERT_EQ(story.compare(0, Shown().size(), Shown()), 0) << "typed in order";
        if (Shown().size() != shown) {
            ASSERT_EQ(Shown().size(), shown + 1);
            EXPECT_GE(now - lastChange, 0.1 - 1e-6);
            EXPECT_LT(now - lastChange, 0.1 + 1.5 * kStep);
            shown = Shown().size();
            lastChange = now;
        }
        if (Shown() == story && !OkShown()) sawFullTextWithoutOk = true;
    }
    ASSERT_TRUE(OkShown());
    EXPECT_EQ(Shown(), story);
    EXPECT_EQ(writer->typed(), static_cast<int>(story.size()));
    EXPECT_TRUE(sawFullTextWithoutOk) << "the last character waits before OK";
    EXPECT_GE(now - lastChange, 0.1 - 1e-6) << "OK after the last character's wait";
    EXPECT_LT(now - lastChange, 0.1 + 1.5 * kStep);

    // OK takes a real tap, through the HUD's canvas above.
    engine::ui::PointerProcessor pointer(*engine.Service<engine::ui::EventSystem>());
    engine::ui::Find(engine)->RefreshLayout();
    const glm::vec2 at = engine::ui::RectangleCenterOnScreen(
        *writer->OkButton->GetComponent<engine::ui::RectTransform>());
    pointer.Press(1, at);
    Step();
    pointer.Release(1, at, true);
    Step();
    EXPECT_FALSE(writer->Obj->activeSelf());
}

TEST_F(TypeWriter, TypingStopsWhilePaused) {
    Seconds(1.0);
    const std::string before = Shown();
    const int typed = writer->typed();
    ASSERT_FALSE(before.empty());
    engine.time().timeScale = 0.0f;
    Seconds(5.0);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(writer->typed(), typed);
    engine.time().timeScale = 1.0f;
    Seconds(1.0);
    EXPECT_GT(Shown().size(), before.size() + 5);
    EXPECT_FALSE(OkShown());
}

}  // namespace
