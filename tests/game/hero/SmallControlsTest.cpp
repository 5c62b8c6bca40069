// The hero's smaller controls: hold-to-rise and hold-to-sink, the simple mover,
// the mouse viewing camera and the passive health holder.
#include <gtest/gtest.h>

#include <cmath>

#include "HeroLevel.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/hero/FlyDown.h"
#include "game/gameplay/hero/FlyUpScript.h"
#include "game/gameplay/hero/PlayerController.h"
#include "game/gameplay/hero/PlayerHealth.h"
#include "game/gameplay/hero/RotateCamera.h"

namespace {
using engine::ui::Key;
}

// Each test puts one control component to work in the level from HeroLevel, feeds it button calls,
// keys or mouse state, runs a set number of frames and checks the position, angle or field that
// results. The hero's own controller is disabled beforehand, so a change in the hero's position
// can be put down to the control under test. Distances are worked out at 60 frames a second: a
// speed of 100 units per second is 100/60, about 1.67 units, a frame.
class SmallControls : public HeroLevel {
protected:
    void SetUp() override {
        HeroLevel::SetUp();
        controller->SetEnabled(false);  // only the control under test moves the hero
    }
    // The control sits on an object of its own, not on the hero. T must be default-constructible,
    // because a temporary one is built just to read its type name.
    template <class T>
    T* Control() {
        return engine.CreateGameObject(std::string(T().TypeName()))->template AddComponent<T>();
    }
};

TEST_F(SmallControls, HoldToRiseClimbsAtItsSpeedUpToSeventyFive) {
    auto* rise = Control<FlyUpScript>();
    controller->transform().localPosition.y = 10.0f;
    Frames(2);
    EXPECT_EQ(HeroPosition().y, 10.0f);  // not held
    rise->buttonpress();
    Frames(6);  // 0.1 s
    EXPECT_NEAR(HeroPosition().y, 20.0f, 1e-3f);
    rise->buttonpressN();
    Frames(3);
    EXPECT_NEAR(HeroPosition().y, 20.0f, 1e-3f);

    controller->transform().localPosition.y = 74.0f;
    rise->buttonpress();
    // Unlimited, 30 frames would add 50 units. The rise stops once 75 is reached, so the last step
    // may overshoot, but by less than one frame's travel: 74 + 1.67 = 75.67.
    Frames(30);
    EXPECT_GE(HeroPosition().y, 75.0f);
    EXPECT_LT(HeroPosition().y, 75.0f + 100.0f / 60.0f);
}

TEST_F(SmallControls, HoldToSinkStopsWhereItsRayFindsTheFloor) {
    auto* sink = Control<FlyDown>();
    controller->transform().localPosition.y = 12.0f;
    Frames(2);
    EXPECT_FALSE(sink->grounded);
    sink->buttonpress();
    // Sixty frames would cover 100 units, far more than the 12 available, so only the floor check
    // can end the descent in range. The last step starts above rayheight and so ends less than one
    // step below it.
    Frames(60);
    EXPECT_TRUE(sink->grounded);
    EXPECT_LE(HeroPosition().y, sink->rayheight);
    EXPECT_GT(HeroPosition().y, sink->rayheight - 100.0f / 60.0f);

    // A solid roof that is not "Floor" does not stop it.
    engine::GameObject* roof = engine.CreateGameObject("Roof");
    roof->transform().SetPosition(HeroPosition() + glm::vec3(0.0f, -6.0f, 0.0f));
    roof->AddComponent<engine::BoxCollider>()->size = {4.0f, 0.2f, 4.0f};
    controller->transform().localPosition.y = 20.0f;
    Frames(1);
    sink->buttonpress();
    // Eight frames make about 13.3 units, so an unhindered hero is near 6.7, well under the limit
    // of 10.
    Frames(8);
    EXPECT_LT(HeroPosition().y, 20.0f - 10.0f);
}

TEST_F(SmallControls, TheSimpleMoverWalksAlongTheCameraOnlyWhileTheStickIsHeld) {
    controller->gameObject().AddComponent<PlayerController>();
    const glm::vec3 start = HeroPosition();
    Seconds(0.5);
    EXPECT_NEAR(glm::length(HeroPosition() - start), 0.0f, 0.05f);
    Hold(Key::W, true);
    Frames(60);
    Hold(Key::W, false);
    // 160 x 0.02 = 3.2 units per second along the camera's forward (the level's +Z).
    EXPECT_NEAR(HeroPosition().z - start.z, 3.2f, 0.2f);
    EXPECT_NEAR(controller->transform().eulerAngles().y, 0.0f, 1.0f);
}

TEST_F(SmallControls, TheViewingCameraTurnsMoreTheFurtherTheMouseIsDragged) {
    auto* view = Control<RotateCamera>();
    engine::ui::InputState& input = engine::ui::Find(engine)->input();
    input.mousePresent = true;
    input.mousePosition = {960.0f, 540.0f};
    input.mouseButtons[0] = {true, true, false};
    Frames(1);
    input.mouseButtons[0].pressed = false;
    input.mousePosition = {960.0f + 192.0f, 540.0f};  // a tenth of the screen to the right
    const float before = view->transform().eulerAngles().y;
    // The mouse now stays put, yet the view keeps turning, since the offset from the press point
    // sets a rate: 10 frames x -0.4 = -4 degrees. The remainder folds a difference such as 356
    // back to -4.
    Frames(10);
    // -d.x x turnSpeed = -0.4 degrees a frame about the vertical.
    EXPECT_NEAR(std::remainder(view->transform().eulerAngles().y - before, 360.0f), -4.0f, 0.05f);
    input.mouseButtons[0] = {false, false, true};
    Frames(1);
    input.mouseButtons[0].released = false;
    const float stopped = view->transform().eulerAngles().y;
    Frames(5);
    EXPECT_EQ(view->transform().eulerAngles().y, stopped);
}

TEST_F(SmallControls, PlayerHealthCopiesItsStartingHealthWhenCreated) {
    engine::GameObject* holder = engine.CreateGameObject("Health");
    // The holder is inactive while the component is added, so startingHealth can be set before
    // activation triggers the copy.
    holder->SetActive(false);
    auto* health = holder->AddComponent<PlayerHealth>();
    health->startingHealth = 70;
    holder->SetActive(true);
    EXPECT_EQ(health->currentHealth, 70);
}
