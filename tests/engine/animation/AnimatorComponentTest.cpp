/*
 * Runs animators inside a real Engine, from controller JSON to the effects on game objects. Each
 * frame or Advance call moves the state machine, which enters states, sends clip events to the
 * components beside the Animator and poses child objects by name. Two fixtures share the work: one
 * builds a character with its controller in memory, the other writes content files for the engine
 * to load. Log output is checked too, since bad names and bad content are reported there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// A fixed step makes frame counts convertible to clip time: 30 frames are 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

// Takes the events a character's clips send, and what its state hook reports.
class Fighter : public Component {
    ENGINE_COMPONENT(Fighter)
public:
    // In order of arrival. A call with an argument is stored as "Say:" plus its text, so both can
    // be compared in one list.
    std::vector<std::string> calls;
    // Stays at -1 until a state hook reports, which lets a test tell "no entry yet" from state 0.
    int currentState = -1;

    void CollisionOn() { calls.push_back("CollisionOn"); }
    void Say(const std::string& text) { calls.push_back("Say:" + text); }
    bool ReceiveMessage(std::string_view method, const std::string& argument) override {
        // One table serves methods with and without an argument. It has no "Throw", which leaves
        // that event of the punch clip without a taker.
        static const MethodTable<Fighter> table{{"CollisionOn", &Fighter::CollisionOn},
                                                {"Say", &Fighter::Say}};
        return table.Call(*this, method, argument);
    }
};

// A state hook like the hero's: tells the Fighter which state it is in.
class StateReport : public StateMachineBehaviour {
public:
    int states = 0;
    // Ties the member to the key "states" in the controller's "fields", so each state's hook
    // carries its own number.
    void VisitFields(FieldVisitor& visitor) override { visitor.Field("states", states); }
    void OnStateEnter(Animator& animator, const std::string&) override {
        // The component is looked up on the animator that is passed in, so a copied character
        // reports to its own Fighter. An object without a Fighter is simply skipped.
        if (Fighter* fighter = animator.gameObject().GetComponent<Fighter>())
            fighter->currentState = states;
    }
};

// Idle comes first and is the state an animator starts in. The punch lasts 0.5 s, and its event
// times are fractions: 0.4 falls at 0.2 s, 0.5 at 0.25 s and 0.6 at 0.3 s. An exitTime of 1
// returns to Idle when the clip has played once.
const char* kFighterController = R"({
    "parameters": [{"name": "Punch", "type": "trigger"}, {"name": "Run", "type": "bool"}],
    "states": [
        {"name": "Idle", "loop": true,
         "behaviours": [{"type": "StateReport", "fields": {"states": 0}}],
         "clip": {"length": 1, "tracks": [
            {"joint": "Arm", "rotation": [{"t": 0, "euler": [0, 0, 0]}, {"t": 1, "euler": [0, 0, 0]}]}]}},
        {"name": "Punch",
         "behaviours": [{"type": "StateReport", "fields": {"states": 3}}],
         "clip": {"length": 0.5,
                  "tracks": [{"joint": "Arm", "rotation": [{"t": 0, "euler": [0, 0, 0]},
                                                           {"t": 0.5, "euler": [0, 0, 90]}]},
                             {"joint": "Cape", "rotation": [{"t": 0, "euler": [0, 0, 10]}]}],
                  "events": [{"time": 0.4, "function": "CollisionOn"},
                             {"time": 0.5, "function": "Say", "argument": "hya"},
                             {"time": 0.6, "function": "Throw"}]},
         "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
        {"name": "Hitimpact", "behaviours": [{"type": "StateReport", "fields": {"states": 6}}],
         "clip": {"length": 0.4},
         "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}
    ],
    "anyState": [{"to": "Punch", "conditions": [{"parameter": "Punch", "mode": "trigger"}]}]
})";

// A parse failure is recorded and null is returned, so the calling test carries on after the
// message.
std::shared_ptr<const AnimatorController> ControllerFrom(const char* text) {
    std::string error;
    auto parsed = AnimatorController::FromJson(nlohmann::json::parse(text), nullptr, error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? std::make_shared<const AnimatorController>(std::move(*parsed)) : nullptr;
}

float ArmAngle(const GameObject& arm) {
    const glm::vec3 x = arm.transform().localRotation * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

// Each test gets a fresh engine and a hero whose Animator already has the controller, but no frame
// has run yet.
class AnimatorOnAFighter : public ::testing::Test {
protected:
    AnimatorOnAFighter() {
        // The hook type is registered before the controller that refers to it by name is set.
        InstallAnimation(engine).RegisterBehaviour<StateReport>("StateReport");
        hero = engine.CreateGameObject("Hero");
        GameObject* body = engine.CreateGameObject("Body", hero);
        // Arm and Cape hang below Body rather than directly below the hero, so joints must be
        // found at any depth here.
        arm = engine.CreateGameObject("Arm", body);
        arm->transform().localPosition = {0.4f, 1.2f, 0.0f};
        engine.CreateGameObject("Cape", body);
        fighter = hero->AddComponent<Fighter>();
        animator = hero->AddComponent<Animator>();
        animator->SetController(ControllerFrom(kFighterController));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }

    Engine engine;
    GameObject* hero;
    GameObject* arm;
    Fighter* fighter;
    Animator* animator;
};

TEST_F(AnimatorOnAFighter, EventsReachTheObjectsComponentsAndUnknownOnesAreLoggedOnce) {
    LogCapture log;
    animator->SetTrigger("Punch");
    // 40 frames are about 0.67 s, enough for the clip to finish and the state to leave.
    Frames(40);  // the 0.5 s punch and its return to Idle
    animator->SetTrigger("Punch");
    Frames(40);
    EXPECT_EQ(fighter->calls,
              (std::vector<std::string>{"CollisionOn", "Say:hya", "CollisionOn", "Say:hya"}));
    // The punch ran twice, so "Throw" went unanswered twice, yet it is logged once.
    EXPECT_EQ(log.Count("no component takes the animation event \"Throw\""), 1);
    // The shorter text also matches the message above. A count of 1 therefore shows that no other
    // event caused a complaint.
    EXPECT_EQ(log.Count("animation event"), 1);
}

TEST_F(AnimatorOnAFighter, ALoopingClipSendsItsEventOncePerLoop) {
    animator->SetController(ControllerFrom(R"({"states": [{"name": "Loop", "loop": true,
        "clip": {"length": 0.25, "events": [{"time": 0.7, "function": "Say", "argument": "x"}]}}]})"));
    // A loop is 15 frames and the event falls at 0.7 * 15 = 10.5, between two frames, so rounding
    // cannot shift it past the end of the run.
    Frames(60);  // one second: four loops
    EXPECT_EQ(fighter->calls, std::vector<std::string>(4, "Say:x"));
}

TEST_F(AnimatorOnAFighter, StateHooksReportEveryEntryIncludingPlayAndTheDefaultState) {
    // The default state's entry is reported by the first update, which is why a frame runs before
    // the check.
    Frames(1);
    EXPECT_EQ(fighter->currentState, 0);
    animator->SetTrigger("Punch");
    Frames(1);
    EXPECT_EQ(fighter->currentState, 3);
    animator->Play("Hitimpact");
    EXPECT_EQ(animator->currentStateName(), "Hitimpact");
    Frames(1);
    EXPECT_EQ(fighter->currentState, 6);
    // 30 frames are 0.5 s, past the 0.4 s clip whose end leads back to Idle.
    Frames(30);  // 0.4 s later back in Idle
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(fighter->currentState, 0);
}

TEST_F(AnimatorOnAFighter, ClipsPoseTheJointsFoundByNameAndLeaveOtherChannelsAlone) {
    LogCapture log;
    animator->SetTrigger("Punch");
    Frames(16);  // about 0.25 s into the punch: half way to 90 degrees
    // The arm turns 90 degrees in 0.5 s, or 3 degrees a frame, so the tolerance allows for one
    // frame of difference in when the punch starts.
    EXPECT_NEAR(ArmAngle(*arm), 45.0f, 3.0f);
    EXPECT_EQ(arm->transform().localPosition, glm::vec3(0.4f, 1.2f, 0.0f));

    arm->transform().localPosition = {1, 2, 3};  // position is the game's: no clip moves it
    Frames(1);
    // If the animator also wrote the channels that have no track, this frame would put the arm
    // back at its rest position.
    EXPECT_EQ(arm->transform().localPosition, glm::vec3(1, 2, 3));
}

// Changes its animator's controller from inside an animation event.
class ControllerSwapper : public Component {
    ENGINE_COMPONENT(ControllerSwapper)
public:
    // Has to be set before the clip reaches its "Swap" event.
    std::shared_ptr<const AnimatorController> next;
    void Swap() { gameObject().GetComponent<Animator>()->SetController(next); }
    bool ReceiveMessage(std::string_view method, const std::string& argument) override {
        static const MethodTable<ControllerSwapper> table{{"Swap", &ControllerSwapper::Swap}};
        return table.Call(*this, method, argument);
    }
};

TEST_F(AnimatorOnAFighter, AnEventMayChangeTheControllerAndTheOldOnesLaterEventsAreDropped) {
    animator->SetController(ControllerFrom(R"({"states": [{"name": "Old", "clip": {"length": 1,
        "events": [{"time": 0.1, "function": "Swap"}, {"time": 0.2, "function": "CollisionOn"}]}}]})"));
    // The swapper is added after the controller was set and still receives the event, so receivers
    // need not exist when the clip is bound.
    hero->AddComponent<ControllerSwapper>()->next = ControllerFrom(kFighterController);
    // Advance moves this animator at once, without running an engine frame. The step covers the
    // events at 0.1 s and 0.2 s together, so the swap happens while the second is still due.
    animator->Advance(0.5f);  // one long step past both events
    // The hero's Fighter does have CollisionOn, so an empty list means the event was dropped and
    // not merely left without a receiver.
    EXPECT_TRUE(fighter->calls.empty());
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(fighter->currentState, -1);  // the new controller's entry comes with its first update
    animator->Advance(0.1f);
    EXPECT_EQ(fighter->currentState, 0);
}

TEST_F(AnimatorOnAFighter, MissingJointsAndUnknownNamesAreLoggedOnce) {
    LogCapture log;
    // This object has an Arm but no Cape, so exactly one track of the punch clip finds no joint.
    GameObject* rookie = engine.CreateGameObject("Rookie");
    engine.CreateGameObject("Arm", rookie);
    animator = rookie->AddComponent<Animator>();
    animator->SetController(ControllerFrom(kFighterController));
    // Setting a controller again binds its tracks again, which must not repeat the warning about
    // the Cape.
    animator->SetController(ControllerFrom(kFighterController));
    animator->SetBool("Fly", true);
    animator->SetBool("Fly", true);
    // The name exists, but as a trigger. Looking it up as a bool counts as not found and gives the
    // same message as an unknown name.
    animator->SetBool("Punch", true);  // a trigger, not a bool
    animator->Play("Attack13");
    animator->Play("Attack13");
    EXPECT_EQ(log.Count("no child object \"Cape\""), 1);
    EXPECT_EQ(log.Count("no bool parameter \"Fly\""), 1);
    EXPECT_EQ(log.Count("no bool parameter \"Punch\""), 1);
    EXPECT_EQ(log.Count("no state \"Attack13\""), 1);
    // Playing an unknown state leaves the current one in place.
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorOnAFighter, StandsStillWhenDisabledFrozenOrPaused) {
    struct Case {
        const char* what;
        std::function<void()> stop;
        std::function<void()> undo;
    };
    // Each case pairs a way to stop with its reverse, so that one engine and one hero serve all
    // four in turn.
    const std::vector<Case> cases = {
        {"disabled", [&] { animator->SetEnabled(false); }, [&] { animator->SetEnabled(true); }},
        {"speed 0", [&] { animator->speed = 0; }, [&] { animator->speed = 1; }},
        {"time scale 0", [&] { engine.time().timeScale = 0; },
         [&] { engine.time().timeScale = 1; }},
        {"object inactive", [&] { hero->SetActive(false); }, [&] { hero->SetActive(true); }},
    };
    for (const Case& c : cases) {
        animator->Play("Punch");
        // A case plays 3 frames before the stop and 1 after it. Four cases make 16 running frames,
        // fewer than the punch's 30, so the clip cannot end and drop the time back.
        Frames(3);
        const float before = animator->normalizedTime();
        c.stop();
        Frames(5);
        EXPECT_FLOAT_EQ(animator->normalizedTime(), before) << c.what;
        c.undo();
        Frames(1);
        // Checking that time moves again shows that the stop caused the standstill, and that
        // undoing it resumes the clip.
        EXPECT_GT(animator->normalizedTime(), before) << c.what;
    }
}

TEST_F(AnimatorOnAFighter, AnInstantiatedCopyRunsItsOwnStateMachine) {
    // The controller was set in code on the original, and the copy must carry it over to be able
    // to punch.
    GameObject* copy = engine.Instantiate(*hero);
    Animator* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    // This frame brings both characters into Idle, so the original's state reads 0 at the end and
    // not -1.
    Frames(1);
    copied->SetTrigger("Punch");
    Frames(1);
    EXPECT_EQ(copied->currentStateName(), "Punch");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(copy->GetComponent<Fighter>()->currentState, 3);
    EXPECT_EQ(fighter->currentState, 0);
}

TEST_F(AnimatorOnAFighter, SpeedScalesPlayback) {
    animator->speed = 2.0f;
    animator->Play("Hitimpact");
    Frames(6);  // 0.1 s at double speed = 0.2 s of a 0.4 s clip
    // Play starts the clip at 0, and normalizedTime is the fraction played: 0.2 / 0.4 = 0.5.
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
}

// Content files in a temporary content root.
class AnimationContent : public ::testing::Test {
protected:
    AnimationContent() {
        // The test's name in the path keeps tests from sharing a folder, so files left by one
        // cannot satisfy another.
        root = std::filesystem::temp_directory_path() /
               ("brawn-animation-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Opening an output file does not create missing folders, so the one that Write uses has
        // to exist first.
        std::filesystem::create_directories(root / "animations");
        engine.resources().SetContentRoot(root.string());
        InstallAnimation(engine);
    }
    ~AnimationContent() override { std::filesystem::remove_all(root); }
    void Write(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the test loads it.
        std::ofstream(root / path) << text;
    }

    std::filesystem::path root;
    Engine engine;
};

TEST_F(AnimationContent, AnimatorLoadsItsControllerAndClipsByPath) {
    Write("animations/Wave.clip.json", R"({"length": 1, "tracks": [{"joint": "Hand",
        "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 2, 0]}]}]})");
    Write("animations/Wave.controller.json",
          R"({"states": [{"name": "Wave", "clip": "animations/Wave.clip.json"}]})");
    GameObject* waver = engine.CreateGameObject("Waver");
    GameObject* hand = engine.CreateGameObject("Hand", waver);
    Animator* animator = waver->AddComponent<Animator>();
    // Only the path is set. The controller and the clip it refers to are loaded by the engine's
    // resources when the animator needs them.
    animator->controller = "animations/Wave.controller.json";
    for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
    EXPECT_EQ(animator->currentStateName(), "Wave");
    // 30 frames are half of the 1 s clip, which puts the hand halfway from 0 to 2.
    EXPECT_NEAR(hand->transform().localPosition.y, 1.0f, 1e-3f);
    // Two loads of one path give the same object, so animators that use the same controller file
    // can share it.
    EXPECT_EQ(engine.resources().Load<AnimatorController>("animations/Wave.controller.json").get(),
              engine.resources().Load<AnimatorController>("animations/Wave.controller.json").get());
}

TEST_F(AnimationContent, CurvesLoadByPath) {
    Write("animations/Jump.curve.json",
          R"({"keys": [{"time": 0, "value": 1, "outTangent": 0}, {"time": 1, "value": -1}]})");
    auto curve = engine.resources().Load<AnimationCurve>("animations/Jump.curve.json");
    ASSERT_NE(curve, nullptr);
    // The tangents are 0 at both ends, so the middle is the mean of 1 and -1.
    EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(2.0f), -1.0f);
}

TEST_F(AnimationContent, BrokenContentIsLoggedWithItsPathAndPlace) {
    // The controller is valid in itself, but a clip that cannot be loaded makes the whole load
    // fail with null.
    Write("animations/Bad.controller.json",
          R"({"states": [{"name": "A", "clip": "animations/Missing.clip.json"}]})");
    Write("animations/NotJson.clip.json", "{ length: ");
    // This one loads, because the hook's type name is only looked up once an animator uses the
    // controller.
    Write("animations/Hooked.controller.json",
          R"({"states": [{"name": "A", "behaviours": [{"type": "Nobody"}]}]})");
    LogCapture log;
    EXPECT_EQ(engine.resources().Load<AnimatorController>("animations/Bad.controller.json"),
              nullptr);
    // The message names the controller and the place inside it that refers to the missing clip, so
    // the reference can be found.
    EXPECT_TRUE(
        log.Contains("animator controller \"animations/Bad.controller.json\": states[0].clip"));
    EXPECT_EQ(engine.resources().Load<AnimationClip>("animations/NotJson.clip.json"), nullptr);
    EXPECT_TRUE(log.Contains("animation clip \"animations/NotJson.clip.json\": not valid JSON"));

    Animator* animator = engine.CreateGameObject("Hooked")->AddComponent<Animator>();
    animator->controller = "animations/Hooked.controller.json";
    engine.RunFrame(kFrame);
    EXPECT_TRUE(log.Contains(
        "Animator on \"Hooked\", state \"A\": no state behaviour type \"Nobody\" is registered"));
    EXPECT_EQ(animator->currentStateName(), "A");  // the animator still runs
}

TEST(StateBehaviourFields, AreBoundFromTheControllerAndCheckedByName) {
    // Behaviours can be made from the system alone, without an engine or an animator.
    AnimationSystem system;
    system.RegisterBehaviour<StateReport>("StateReport");
    std::string error;
    // The inner braces form a JSON object, {"states": 4}, as a controller's "fields" would hold.
    auto made = system.CreateBehaviour({"StateReport", {{"states", 4}}}, error);
    ASSERT_NE(made, nullptr) << error;
    // The cast relies on the name having been registered with this very type above.
    EXPECT_EQ(static_cast<StateReport&>(*made).states, 4);

    // The first case misspells the field's name, the second gives text for an int. Each must be
    // refused, so that a typing slip in content does not leave a hook with its default value.
    const std::vector<std::pair<nlohmann::json, std::string>> cases = {
        {{{"state", 4}}, "StateReport no field \"state\""},
        {{{"states", "Run"}}, "StateReport field \"states\": value of the wrong kind"},
    };
    for (const auto& [fields, message] : cases) {
        // Emptied for each case, so a message left by the one before cannot pass for this one's.
        error.clear();
        EXPECT_EQ(system.CreateBehaviour({"StateReport", fields}, error), nullptr);
        EXPECT_EQ(error, message);
    }
}

}  // namespace
}  // namespace engine
