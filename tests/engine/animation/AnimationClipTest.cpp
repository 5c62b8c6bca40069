/*
 * Checks clips from JSON text to a finished pose. The early tests parse a clip, bind its tracks to
 * a small rig and sample it, or call the sampling functions directly with keys. The last one runs
 * a state machine and has a PoseEvaluator read it, so the machine must be updated before each
 * evaluation.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/animation/PoseEvaluator.h"

namespace engine {
namespace {

// Turns the X axis by q and measures where it lands: a quarter turn gives (0, 1, 0), hence 90. The
// result lies in -180..180 and has meaning only for rotations about Z.
float AngleAboutZDegrees(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

// A parse failure is recorded without ending the test, and an empty clip is returned so that the
// caller can go on.
AnimationClip ClipFrom(const char* text) {
    std::string error;
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(text), error);
    EXPECT_TRUE(clip) << error;
    return clip ? *clip : AnimationClip();
}

// A rig of a torso with one arm, both at rest away from the origin.
Rig ArmRig() {
    // Joint indices follow the order of adding: Torso is 0 and Arm is 1, and the tests index poses
    // by these numbers. The quaternion's first number is w, so both joints rest unrotated.
    Rig rig;
    rig.AddJoint("Torso", JointPose{{0, 1, 0}, glm::quat(1, 0, 0, 0)});
    rig.AddJoint("Arm", JointPose{{0.5f, 1.5f, 0}, glm::quat(1, 0, 0, 0)});
    return rig;
}

// The "Tail" track names a joint that ArmRig lacks, to show that a clip may hold tracks for parts
// a rig does not have.
const char* kRaiseArm = R"({
    "length": 1.0,
    "tracks": [
        {"joint": "Arm", "rotation": [{"t": 0, "euler": [0, 0, 0]}, {"t": 1, "euler": [0, 0, 90]}]},
        {"joint": "Tail", "rotation": [{"t": 0, "euler": [0, 0, 45]}]}
    ]
})";

TEST(AnimationClip, SlerpsRotationsAndLeavesOtherJointsAtRest) {
    const AnimationClip clip = ClipFrom(kRaiseArm);
    const Rig rig = ArmRig();
    const ClipBinding binding = clip.Bind(rig);
    // The binding maps track index to joint index: track 0 drives joint 1, and -1 marks the track
    // without a joint.
    EXPECT_EQ(binding.jointOfTrack, (std::vector<int>{1, -1}));

    // Sample writes only the channels that have tracks, so the pose starts from rest to give the
    // others their values.
    Pose pose = rig.restPose();
    clip.Sample(0.5f, binding, pose);
    EXPECT_NEAR(AngleAboutZDegrees(pose.joints[1].rotation), 45.0f, 1e-3f);
    EXPECT_EQ(pose.joints[1].position, glm::vec3(0.5f, 1.5f, 0));  // rotation-only track
    EXPECT_EQ(pose.joints[0].position, glm::vec3(0, 1, 0));

    clip.Sample(7.0f, binding, pose);  // past the end: the last key
    EXPECT_NEAR(AngleAboutZDegrees(pose.joints[1].rotation), 90.0f, 1e-3f);
}

TEST(AnimationClip, SlerpTakesTheShortArcEvenWhenKeysHaveOppositeSigns) {
    // These directions are 20 degrees apart through 180 and 340 apart through 0. The middle is
    // therefore 180 on the short arc, where the long arc would give 0. Negating a quaternion
    // changes its four numbers but not the rotation it stands for.
    const glm::quat start = glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 0, 1));
    const glm::quat end = -glm::angleAxis(glm::radians(-170.0f), glm::vec3(0, 0, 1));
    const glm::quat middle = AnimationClip::SampleRotation({{0, start}, {1, end}}, 0.5f);
    // A half turn can be measured as 180 or -180 depending on rounding, so the sign is dropped.
    EXPECT_NEAR(std::abs(AngleAboutZDegrees(middle)), 180.0f, 1e-2f);
}

TEST(AnimationClip, PositionsLerpOrFollowASmoothCurveThroughTheKeys) {
    const std::vector<PositionKey> keys = {{0, {0, 0, 0}}, {1, {0, 1, 0}}, {2, {0, 0, 0}}};
    const auto linear = [&](float t) {
        return AnimationClip::SamplePosition(keys, t, PositionInterpolation::Linear).y;
    };
    const auto smooth = [&](float t) {
        return AnimationClip::SamplePosition(keys, t, PositionInterpolation::Smooth).y;
    };
    // The same keys at the same time give 0.5 here and 0.625 on the smooth curve, which tells the
    // two modes apart.
    EXPECT_FLOAT_EQ(linear(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(smooth(1.0f), 1.0f);
    // Slope 1 leaving the first key, 0 at the peak: the Hermite middle is 0.625.
    EXPECT_NEAR(smooth(0.5f), 0.625f, 1e-5f);
    // Mirror image of the first half: the slope is 0 at the peak and -1 at the last key, giving
    // 0.5 * 1 + 0.125 * 1 = 0.625.
    EXPECT_NEAR(smooth(1.5f), 0.625f, 1e-5f);
}

TEST(AnimationClip, EventsAreSortedByTime) {
    // Event times are fractions of the clip, unlike key times, which are seconds. That is why 0.8
    // is valid in a clip of 0.5 s: it falls at 0.4 s.
    const AnimationClip clip = ClipFrom(R"({
        "length": 0.5,
        "events": [{"time": 0.8, "function": "CollisionOff"},
                   {"time": 0.3, "function": "CollisionOn", "argument": "left"}]
    })");
    ASSERT_EQ(clip.events().size(), 2u);
    EXPECT_EQ(clip.events()[0].function, "CollisionOn");
    EXPECT_EQ(clip.events()[0].argument, "left");
    EXPECT_EQ(clip.events()[1].argument, "");
}

TEST(AnimationClip, JsonProblemsNameTheirPlace) {
    // Each case breaks one thing and expects the full message, including the path to the faulty
    // element. Key times are checked against the clip's length, event times against 0..1.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"tracks": []})", "length: missing"},
        {R"({"length": 0})", "length: must be above 0 seconds"},
        {R"({"length": 1, "tracks": [{"joint": "Arm"}]})",
         "tracks[0]: a track needs \"rotation\" or \"position\" keys"},
        {R"({"length": 1, "tracks": [{"joint": "Arm", "rotation": [{"t": 2, "q": [1,0,0,0]}]}]})",
         "tracks[0].rotation[0].t: outside 0..length"},
        {R"({"length": 1, "tracks": [{"joint": "Arm", "rotation": [{"t": 0, "q": [1,0,0]}]}]})",
         "tracks[0].rotation[0].q: expected 4 numbers [w, x, y, z]"},
        {R"({"length": 1, "tracks": [{"joint": "Arm", "position": [{"t": 0}]}]})",
         "tracks[0].position[0].v: missing"},
        {R"({"length": 1, "tracks": [{"joint": "Arm", "interpolation": "cubic",
             "position": [{"t": 0, "v": [0,0,0]}]}]})",
         "tracks[0].interpolation: expected \"linear\" or \"smooth\""},
        {R"({"length": 1, "events": [{"time": 1.5, "function": "Throw"}]})",
         "events[0].time: outside 0..1"},
        {R"({"length": 1, "events": [{"time": 0.5}]})", "events[0].function: missing"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(text), error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

// Discards state entries and events, since the pose test needs a sink only to call Update.
class NullSink : public AnimatorSink {
public:
    void OnStateEntered(int, const std::string&) override {}
    void OnAnimationEvent(const std::string&, const std::string&) override {}
};

TEST(PoseEvaluator, CrossFadeBlendsTheTwoClipsPoses) {
    // Arm at 0 degrees in Idle, at 90 in Raise; Raise also lifts the torso.
    std::string error;
    // The Idle clip has no Torso track, so during the fade that joint must take its rest position
    // as Idle's share of the blend.
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Raise", "type": "bool"}],
        "states": [
            {"name": "Idle", "loop": true, "clip": {"length": 1, "tracks": [
                {"joint": "Arm", "rotation": [{"t": 0, "euler": [0, 0, 0]}]}]},
             "transitions": [{"to": "Raise", "duration": 0.4,
                              "conditions": [{"parameter": "Raise", "mode": "true"}]}]},
            {"name": "Raise", "loop": true, "clip": {"length": 1, "tracks": [
                {"joint": "Arm", "rotation": [{"t": 0, "euler": [0, 0, 90]}]},
                {"joint": "Torso", "position": [{"t": 0, "v": [0, 3, 0]}]}]}}
        ]
    })"),
                                                   nullptr, error);
    ASSERT_TRUE(controller) << error;
    // The machine and the evaluator are given the same controller, so the states one reports are
    // the states the other poses.
    auto shared = std::make_shared<const AnimatorController>(std::move(*controller));
    AnimatorStateMachine machine(shared);
    PoseEvaluator evaluator(shared, ArmRig());
    NullSink sink;
    Pose pose;

    machine.Update(0.1f, sink);
    evaluator.Evaluate(machine, pose);
    EXPECT_NEAR(AngleAboutZDegrees(pose.joints[1].rotation), 0.0f, 1e-3f);
    // The pose was passed in empty, so Evaluate itself has to fill in the rest values of joints
    // that no track moves.
    EXPECT_EQ(pose.joints[0].position, glm::vec3(0, 1, 0));

    machine.SetBool("Raise", true);
    // This step's 0.1 s does not count towards the fade. The next 0.2 s alone brings it to 0.2 /
    // 0.4 = 0.5, and the arm to 45 degrees.
    machine.Update(0.1f, sink);  // the fade starts
    machine.Update(0.2f, sink);  // half way through 0.4 s
    ASSERT_TRUE(machine.IsInTransition());
    evaluator.Evaluate(machine, pose);
    EXPECT_NEAR(AngleAboutZDegrees(pose.joints[1].rotation), 45.0f, 1e-2f);
    EXPECT_NEAR(pose.joints[0].position.y, 2.0f, 1e-5f);  // rest 1 blended with 3

    // The fade has now had 0.2 + 0.2 = 0.4 s, its whole duration, so only Raise poses the rig.
    machine.Update(0.2f, sink);
    evaluator.Evaluate(machine, pose);
    EXPECT_FALSE(machine.IsInTransition());
    EXPECT_NEAR(AngleAboutZDegrees(pose.joints[1].rotation), 90.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
