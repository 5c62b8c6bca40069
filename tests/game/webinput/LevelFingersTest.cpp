// Level 1 played with the page's fingers: the touch feed on the panels' canvas
// carries one finger on the movement stick and one on a HUD button at once.
#include "HeroLevel.h"
#include "WebInputFixture.h"
#include "engine/ui/Joystick.h"
#include "game/webinput/WebInputComponents.h"
#include "game/webinput/ZorWebGLTouchInputOverride.h"

namespace {

class LevelFingers : public HeroLevel {
protected:
    void SetUp() override {
        HeroLevel::SetUp();
        // The page around the game: the feed on the canvas's event system, made anew
        // now that the platform is a web page.
        engine.Provide<engine::platform::Platform>(
            std::make_shared<webinputtest::PretendPlatform>(engine::platform::Backend::Web));
        engine::GameObject& canvas = *UIManager::Instance().canvasTrans;
        for (auto* old : canvas.GetComponentsInChildren<ZorWebGLTouchInputOverride>(true))
            engine.Destroy(old);
        Step();
        AddWebTouchFeed(canvas);
        ASSERT_NE(ZorWebGLTouchInputOverride::_instance(), nullptr);
        ASSERT_TRUE(ZorWebGLTouchInputOverride::_instance()->_isWebGLPlatform);
    }

    glm::vec2 CentreOf(const std::string& path) {
        engine::GameObject* element = engine::ui::tools::FindByPath(engine, path);
        EXPECT_NE(element, nullptr) << path;
        engine::ui::Find(engine)->RefreshLayout();
        return engine::ui::RectangleCenterOnScreen(
            *element->GetComponent<engine::ui::RectTransform>());
    }
    /// A page message for finger `id` at screen point `at`.
    void Finger(const char* method, int id, glm::vec2 at) {
        engine.SendMessage(
            "EventSystem", method,
            std::to_string(id) + "," + std::to_string(at.x) + "," + std::to_string(at.y) + ",0");
    }
    float StickForward() {
        engine::GameObject* stick = engine::ui::tools::FindByPath(engine, "GamePanel/MoveStick");
        return stick->GetComponent<engine::ui::Joystick>()->vertical();
    }
};

TEST_F(LevelFingers, TheHeroRunsOnUnderTheStickAfterThePunchFingerLifts) {
    const glm::vec2 stick = CentreOf("GamePanel/MoveStick");
    const glm::vec2 pushed = stick + glm::vec2(0.0f, -60.0f);  // screen y grows downwards
    Finger("OnWebGLTouchStart", 1, stick);
    Steps(2);
    Finger("OnWebGLTouchMove", 1, pushed);
    Seconds(0.5);
    ASSERT_GT(StickForward(), 0.3f);
    ASSERT_EQ(State(), "Run");

    Finger("OnWebGLTouchStart", 2, CentreOf("GamePanel/punchBtn"));
    Seconds(0.2);  // through the short blend into the punch
    EXPECT_EQ(State(), "Punch");
    EXPECT_GT(StickForward(), 0.3f);

    Finger("OnWebGLTouchEnd", 2, CentreOf("GamePanel/punchBtn"));
    const glm::vec3 before = HeroPosition();
    Seconds(1.5);
    EXPECT_GT(StickForward(), 0.3f);
    EXPECT_EQ(State(), "Run");
    EXPECT_GT(glm::length(HeroPosition() - before), 1.0f);

    Finger("OnWebGLTouchEnd", 1, pushed);
    Seconds(0.5);
    EXPECT_EQ(StickForward(), 0.0f);
    EXPECT_EQ(State(), "Idle");
}

}  // namespace
