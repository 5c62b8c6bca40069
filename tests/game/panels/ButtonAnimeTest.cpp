// The button behaviours: the shared pulse that a touch pauses, the press
// bounce, and the advertisement wobble — all on real time.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "ProbePanel.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/framework/AdBtnAnime.h"
#include "game/framework/ButtonAnime.h"
#include "game/framework/UIManager.h"

namespace {

using engine::ui::TouchPhase;

class ButtonBehaviours : public GameWorld {
protected:
    ButtonBehaviours() {
        CreateReceiver();
        RegisterProbeLayout<ProbePanel>(engine);
        ProbePanel* panel = UIManager::Instance().ShowPanel<ProbePanel>();
        for (const auto& button : panel->buttons) {
            button->AddComponent<engine::ui::Image>();  // takes the touches
            pulses.push_back(button->AddComponent<ButtonAnime>());
        }
        Advance(0.5);                    // the panel's pop is over, the pulses run
        engine.time().timeScale = 0.0f;  // pulses run on real time
    }

    /// One frame with finger 0 in `phase` over the centre of button `index`.
    void TouchFrame(size_t index, TouchPhase phase) {
        auto& input = engine::ui::Find(engine)->input();
        input.touchSupported = true;
        const engine::Rect rect =
            pulses[index]->gameObject().GetComponent<engine::ui::RectTransform>()->screenRect();
        engine::ui::Touch touch;
        touch.position = touch.rawPosition = rect.center();
        touch.phase = phase;
        input.touches = {touch};
        Frames(1);
        if (phase == TouchPhase::Ended) input.touches.clear();
    }
    float ScaleOf(size_t index) const { return pulses[index]->transform().localScale.x; }
    bool PulsesPlaying() { return engine::tween::TweenManager::Of(engine)->IsTweening("btnAnime"); }

    std::vector<ButtonAnime*> pulses;
};

TEST_F(ButtonBehaviours, PulseBreathesBetweenBaseScaleAndRate) {
    float smallest = 10.0f, largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        smallest = std::min(smallest, ScaleOf(0));
        largest = std::max(largest, ScaleOf(0));
    }
    EXPECT_NEAR(smallest, 1.0f, 0.02f);
    EXPECT_NEAR(largest, 1.15f, 0.02f);
}

TEST_F(ButtonBehaviours, TouchingOneButtonPausesEveryPulseUntilTheFingerLifts) {
    ASSERT_TRUE(PulsesPlaying());
    TouchFrame(1, TouchPhase::Began);
    EXPECT_FALSE(PulsesPlaying());
    const float untouched = ScaleOf(0);
    for (int i = 0; i < 20; ++i) TouchFrame(1, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(ScaleOf(0), untouched);
    EXPECT_NEAR(ScaleOf(1), 1.0f, 1e-4f);  // the press bounce brought it back to its base scale

    TouchFrame(1, TouchPhase::Ended);
    EXPECT_TRUE(PulsesPlaying());
    Advance(0.1);
    EXPECT_NE(ScaleOf(0), untouched);
}

TEST_F(ButtonBehaviours, RateAndTimeComeFromTheButton) {
    pulses[0]->sequence.Kill();
    engine::GameObject* other = engine.CreateGameObject("other");
    other->transform().localScale = glm::vec3(2.0f);
    auto* pulse = other->AddComponent<ButtonAnime>();
    pulse->Rate = 1.5f;
    pulse->btnTime = 0.5f;
    Frames(1);  // start: base scale taken, scale reset to 1
    EXPECT_EQ(pulse->BaseScale, glm::vec3(2.0f));
    Advance(0.49);
    EXPECT_NEAR(other->transform().localScale.x, 3.0f, 0.05f);  // 1 -> 2 x 1.5 in 0.5 s
}

TEST(AdBtnAnimeWobble, TurnsToTwentyDegreesAndBackOnRealTime) {
    engine::Engine engine;
    engine::tween::Install(engine);
    engine.time().timeScale = 0.0f;
    engine::GameObject* button = engine.CreateGameObject("adBtn");
    button->AddComponent<AdBtnAnime>()->fadeTime = 0.5f;
    engine.RunFrame(1.0 / 60.0);  // start
    engine.Advance(0.5 - 1.0 / 60.0, 1.0 / 60.0);
    EXPECT_NEAR(button->transform().localEulerAngles().z, 20.0f, 0.7f);
    engine.Advance(0.5, 1.0 / 60.0);
    const float back = button->transform().localEulerAngles().z;
    EXPECT_NEAR(back > 180.0f ? back - 360.0f : back, 0.0f, 0.7f);
}

}  // namespace
