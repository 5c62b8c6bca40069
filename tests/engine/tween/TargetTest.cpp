/*
 * Checks tweens that are bound to a GameObject or a component: they end when that target is
 * destroyed or its tweens are killed, and they write only the part of the transform they name.
 * Rotations are compared as angles between quaternions, because different Euler angles can mean
 * the same orientation. Most tests set up a transform, start a tween, and look at the result part
 * of the way through or at the end. The destruction tests also count writes, since a tween that
 * merely looks inactive could still have written once too often.
 */
#include <glm/gtc/quaternion.hpp>

#include "TweenFixture.h"

namespace tween = engine::tween;
using engine::GameObject;
using tween::Ease;
using tween::LoopType;

namespace {
class Targets : public test::TweenFixture {};

// Stands for a UI element whose value the tweens write (an opacity group, say).
struct Fader : engine::Component {
    ENGINE_COMPONENT(Fader)
    float alpha = 1.0f;
    int* writes = nullptr;  // counted outside: the count is read after the fader is gone
    // Both lambdas hold this, so they must not run once the fader is gone. Passing this as the
    // first argument binds the tween to the component, and that is what stops it in time.
    tween::Tween FadeTo(float end, float duration) {
        return tween::To(
            this, [this] { return alpha; },
            [this](float a) {
                alpha = a;
                if (writes) ++*writes;
            },
            end, duration);
    }
};

// Precise for small angles too (acos of a dot product is not).
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    // The turn that leads from a to b, for unit quaternions. Its w is the cosine of half the angle
    // and its vector part has the length of the sine. q and -q are the same rotation, so abs(d.w)
    // keeps the result within 0 to 180 degrees.
    const glm::quat d = glm::conjugate(a) * b;
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}
}  // namespace

TEST_F(Targets, DestroyedTargetStopsItsTweensWithoutTouchingThem) {
    GameObject* button = engine.CreateGameObject("button");
    auto* fader = button->AddComponent<Fader>();
    int fadeWrites = 0;
    fader->writes = &fadeWrites;
    int updates = 0, completes = 0;
    auto scale = tween::Scale(button, 2.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
    });
    auto fade = fader->FadeTo(0.0f, 1.0f).OnComplete([&] { ++completes; });
    // No target is given to the sequence itself; only the scale tween inside names the button.
    // Looping forever, it could not have ended by completing.
    auto pulse =
        tween::NewSequence().Append(tween::Scale(button, 1.2f, 0.25f)).SetLoops(-1, LoopType::Yoyo);
    test::Value unrelated;
    // The control: it has no target and lasts 2 s, while the test plays for less than 1.3 s. It is
    // the one tween still counted at the end.
    tween::To(unrelated.getter(), unrelated.setter(), 1.0f, 2.0f);
    Run(0.25);

    engine.Destroy(button);
    // Taken after Destroy but before the next frame, so that any write in the frame of the
    // destruction shows as a difference.
    const int updatesBefore = updates;
    const int fadeWritesBefore = fadeWrites;
    engine.RunFrame(test::kFrame);  // the object is gone at the end of this frame
    EXPECT_EQ(updates, updatesBefore) << "a target being destroyed gets no more writes";
    EXPECT_EQ(fadeWrites, fadeWritesBefore);
    Run(1.0);  // AddressSanitizer reports any write to the freed object and component
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(pulse.IsActive()) << "the sequence belongs to the target of its tween";
    EXPECT_EQ(manager.ActiveCount(), 1u);
    EXPECT_GT(unrelated.writes, 0);
}

TEST_F(Targets, ADestroyedComponentTargetStopsItsTween) {
    GameObject* panel = engine.CreateGameObject("panel");
    auto* fader = panel->AddComponent<Fader>();
    auto fade = fader->FadeTo(0.0f, 1.0f);
    Run(0.25);
    // Only the component goes. The panel stays alive, so its transform can still be read below.
    engine.Destroy(fader);
    Run(0.5);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(panel->transform().localScale, glm::vec3(1.0f));
}

TEST_F(Targets, KillTargetKillsOnlyThatTargetsTweens) {
    GameObject* a = engine.CreateGameObject("a");
    GameObject* b = engine.CreateGameObject("b");
    tween::Scale(a, 2.0f, 1.0f);
    tween::LocalMove(a, {1.0f, 0.0f, 0.0f}, 1.0f);
    auto kept = tween::Scale(b, 2.0f, 1.0f);
    // Returns the number of tweens killed: the scale and the move of a, but not the scale of b. No
    // frame has run yet, so a must still have its first scale afterwards.
    EXPECT_EQ(manager.KillTarget(a), 2);
    Run(0.5);
    EXPECT_EQ(a->transform().localScale, glm::vec3(1.0f));
    EXPECT_TRUE(kept.IsPlaying());
    EXPECT_GT(b->transform().localScale.x, 1.0f);
}

TEST_F(Targets, RotationTakesTheShortWayRound) {
    struct Case {
        float from, to, halfWay, farthestFromStart;  // z angles in degrees
    };
    // From 30 to 300 the short way is 90 degrees backwards through 0, so half way is 30 - 45 =
    // -15, which is 345. From 350 to 10 it is 20 degrees forwards through 0.
    const Case cases[] = {
        {350.0f, 10.0f, 0.0f, 20.0f}, {10.0f, 350.0f, 0.0f, 20.0f}, {30.0f, 300.0f, 345.0f, 90.0f}};
    for (const Case& c : cases) {
        GameObject* wheel = engine.CreateGameObject("wheel");
        wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, c.from});
        tween::LocalRotate(wheel, {0.0f, 0.0f, c.to}, 1.0f).SetEase(Ease::Linear);
        auto offBy = [&](float z) {
            return DegreesBetween(wheel->transform().localRotation,
                                  engine::Transform::EulerToQuat({0.0f, 0.0f, z}));
        };
        float farthest = 0.0f;
        for (int frame = 1; frame <= 64; ++frame) {
            engine.RunFrame(test::kFrame);
            // Checked after each frame, because the end orientation is the same both ways round.
            // The long way from 350 to 10 would pass points up to 180 degrees from the start.
            farthest = std::max(farthest, offBy(c.from));
            if (frame == 32) {
                EXPECT_LT(offBy(c.halfWay), 0.01f) << c.from << " -> " << c.to;
            }
        }
        EXPECT_LE(farthest, c.farthestFromStart + 0.01f)
            << c.from << " -> " << c.to << ": the short way";
        EXPECT_LT(offBy(c.to), 0.01f) << c.from << " -> " << c.to;
    }
}

TEST_F(Targets, WorldRotationOfAChildAccountsForItsParent) {
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* child = engine.CreateGameObject("child", parent);
    parent->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    tween::Rotate(child, {0.0f, 0.0f, 20.0f}, 0.5f);
    Run(0.5);
    // The target is a world rotation. Written straight into localRotation, it would come out 90
    // degrees off because of the parent's turn.
    EXPECT_LT(
        DegreesBetween(child->transform().rotation(), engine::Transform::EulerToQuat({0, 0, 20})),
        0.01f);
}

TEST_F(Targets, RotateByTurnsAnyAmountAboutAnAxis) {
    // A prize wheel: 2.5 turns clockwise about the world z axis.
    GameObject* wheel = engine.CreateGameObject("wheel");
    // An angle about an axis is needed here because a blend between start and end orientation
    // cannot hold more than half a turn.
    tween::RotateBy(wheel, {0.0f, 0.0f, 1.0f}, -900.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.25);  // 225 degrees clockwise
    // The check that proves the turns: 900 * 0.25 = 225 degrees. A tween going straight to the end
    // orientation would have turned only 45.
    EXPECT_LT(DegreesBetween(wheel->transform().rotation(),
                             glm::angleAxis(glm::radians(-225.0f), glm::vec3(0, 0, 1))),
              0.05f);
    Run(0.75);
    // 900 is two full turns and 180 degrees more, so the end looks like a single half turn.
    EXPECT_LT(DegreesBetween(wheel->transform().rotation(),
                             glm::angleAxis(glm::radians(-180.0f), glm::vec3(0, 0, 1))),
              0.05f);
}

TEST_F(Targets, PositionAndScaleTweensWriteTheirOwnParts) {
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform().localPosition = {10.0f, 0.0f, 0.0f};
    GameObject* form = engine.CreateGameObject("form", parent);
    form->transform().localPosition = {1.0f, 2.0f, 3.0f};
    tween::LocalMoveY(form, -1100.0f, 0.5f).SetEase(Ease::OutQuint);
    GameObject* bag = engine.CreateGameObject("bag", parent);
    // Move takes a world position. With the parent at x = 10 the bag has to end at local x = -10.
    tween::Move(bag, {0.0f, -5.0f, 0.0f}, 0.5f);
    tween::Scale(bag, glm::vec3(0.8f, 1.2f, 0.0f), 0.5f);

    Run(0.25);
    form->transform().localPosition.x = 7.0f;  // moved by someone else meanwhile
    Run(0.25);
    // Only y belongs to the tween: x keeps the 7 set from outside half way through and z its first
    // 3. A tween writing the whole vector would have put x back to 1.
    EXPECT_EQ(form->transform().localPosition, glm::vec3(7.0f, -1100.0f, 3.0f));
    EXPECT_NEAR(glm::length(bag->transform().position() - glm::vec3(0.0f, -5.0f, 0.0f)), 0.0f,
                1e-5f);
    EXPECT_EQ(bag->transform().localScale, glm::vec3(0.8f, 1.2f, 0.0f));
}

TEST_F(Targets, ColourTweensAllFourChannels) {
    GameObject* image = engine.CreateGameObject("image");
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    // The value type follows the getter and the end value, here a glm::vec4, and the image serves
    // only as the target.
    tween::To(
        image, [&] { return colour; }, [&](glm::vec4 c) { colour = c; },
        glm::vec4(0.0f, 0.5f, 1.0f, 1.0f), 1.0f)
        .SetEase(Ease::Linear);
    // Half way, linear: red 1 to 0 gives 0.5, green 1 to 0.5 gives 0.75, blue stays 1, alpha 0 to
    // 1 gives 0.5.
    Run(0.5);
    EXPECT_NEAR(colour.r, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.g, 0.75f, 1e-6f);
    EXPECT_NEAR(colour.b, 1.0f, 1e-6f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-6f);
}
