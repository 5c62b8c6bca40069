#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"

namespace engine {
namespace {

// State names in the document become indices in declaration order: Idle is 0 and Jump is 1. Jump
// is the default although it is declared second, so a loader that simply took the first state
// would be caught.
TEST(AnimatorControllerJson, ReadsStatesTransitionsBehavioursAndClipsByPath) {
    std::vector<std::string> asked;
    // Records the path it is asked for and hands back a clip of 0.5 s with no tracks or events.
    // That length differs from the 1.0 s of a state without a clip, so the length checks below
    // tell the two apart.
    const ClipResolver clips = [&](const std::string& path, std::string&) {
        asked.push_back(path);
        return std::make_shared<const AnimationClip>(0.5f, std::vector<JointTrack>{},
                                                     std::vector<AnimationEvent>{});
    };
    std::string error;
    const auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Jump", "type": "bool", "default": true},
                       {"name": "Throw", "type": "trigger"}],
        "defaultState": "Jump",
        "states": [
            {"name": "Idle", "clip": "animations/hero/Idle.json", "loop": true, "speed": 1.5,
             "behaviours": [{"type": "StateReport", "fields": {"states": 0}}]},
            {"name": "Jump",
             "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 0.9,
                              "duration": 0.25, "offset": 0.1}]}
        ],
        "anyState": [{"to": "Idle", "canTransitionToSelf": true,
                      "conditions": [{"parameter": "Throw", "mode": "trigger"}]}]
    })"),
                                                         clips, error);
    // Stops the test here on failure, because the lines below dereference the controller; the
    // loader's message is printed with the failure.
    ASSERT_TRUE(controller) << error;
    // Exactly one request: Idle names a clip by path, while Jump has none and must not reach the
    // resolver.
    EXPECT_EQ(asked, (std::vector<std::string>{"animations/hero/Idle.json"}));
    EXPECT_EQ(controller->defaultState(), 1);
    EXPECT_TRUE(controller->parameters()[0].defaultBool);

    const AnimatorStateDescription& idle = controller->states()[0];
    EXPECT_FLOAT_EQ(idle.length(), 0.5f);
    EXPECT_FLOAT_EQ(idle.speed, 1.5f);
    EXPECT_TRUE(idle.loop);
    // The size is asserted before indexing, since reading element 0 of an empty vector would be
    // undefined behaviour.
    ASSERT_EQ(idle.behaviours.size(), 1u);
    EXPECT_EQ(idle.behaviours[0].type, "StateReport");
    EXPECT_EQ(idle.behaviours[0].fields["states"], 0);

    const AnimatorStateDescription& jump = controller->states()[1];
    EXPECT_FLOAT_EQ(jump.length(), 1.0f);  // no clip
    ASSERT_EQ(jump.transitions.size(), 1u);
    // "to": "Idle" has been resolved to Idle's index, 0, although the transition belongs to a
    // state declared after it.
    EXPECT_EQ(jump.transitions[0].destination, 0);
    EXPECT_FLOAT_EQ(jump.transitions[0].exitTime, 0.9f);
    EXPECT_FLOAT_EQ(jump.transitions[0].duration, 0.25f);
    EXPECT_FLOAT_EQ(jump.transitions[0].offset, 0.1f);
    ASSERT_EQ(controller->anyStateTransitions().size(), 1u);
    EXPECT_TRUE(controller->anyStateTransitions()[0].canTransitionToSelf);
}

// An error starts with the path to the faulty value, with indices counted from zero, then a colon
// and the reason. Two states named "A" are reported at states[1].name, the second one, because the
// first was still valid when it was read.
TEST(AnimatorControllerJson, ProblemsNameTheirPlace) {
    // Since the whole message is compared, a row should hold a single fault. The row with the
    // unknown destination "B" sets hasExitTime for that reason: without it the transition would
    // also lack conditions or an exit time, and the result would depend on which check runs first.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({})", "states: missing"},
        {R"({"states": []})", "states: a controller needs at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})",
         "states[1].name: \"A\" is declared twice"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})",
         "defaultState: no state is called \"B\""},
        {R"({"parameters": [{"name": "P", "type": "string"}], "states": [{"name": "A"}]})",
         "parameters[0].type: expected \"bool\", \"trigger\", \"float\" or \"int\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]})",
         "states[0].transitions[0].to: no state is called \"B\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
         "states[0].transitions[0]: a transition needs conditions or an exit time"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A",
             "conditions": [{"parameter": "Run", "mode": "true"}]}]}]})",
         "states[0].transitions[0].conditions[0].parameter: no parameter is called \"Run\""},
        {R"({"parameters": [{"name": "Speed", "type": "float"}],
             "states": [{"name": "A", "transitions": [{"to": "A",
             "conditions": [{"parameter": "Speed", "mode": "true"}]}]}]})",
         "states[0].transitions[0].conditions[0].mode: \"true\" does not apply to parameter "
         "\"Speed\""},
        {R"({"parameters": [{"name": "Speed", "type": "float"}],
             "states": [{"name": "A", "transitions": [{"to": "A",
             "conditions": [{"parameter": "Speed", "mode": "greater"}]}]}]})",
         "states[0].transitions[0].conditions[0].value: missing"},
        {R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A"}],
             "anyState": [{"to": "A", "hasExitTime": true,
                           "conditions": [{"parameter": "Go", "mode": "trigger"}]}]})",
         "anyState[0].hasExitTime: any-state transitions have no source to take an exit time from"},
        {R"({"states": [{"name": "A", "clip": "missing.json"}]})",
         "states[0].clip: clip \"missing.json\": cannot be loaded"},
        {R"({"states": [{"name": "A", "clip": {"length": -1}}]})",
         "states[0].clip: length: must be above 0 seconds"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "states[0].speed: must be >= 0"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        // The resolver is null here, which is what makes the "missing.json" row fail to load. The
        // other rows use no clip path, so they do not depend on it.
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(text), nullptr, error))
            << text;
        // The error string is created afresh for each row, so a message left by an earlier row
        // cannot make this comparison pass.
        EXPECT_EQ(error, message) << text;
    }
}

}  // namespace
}  // namespace engine
