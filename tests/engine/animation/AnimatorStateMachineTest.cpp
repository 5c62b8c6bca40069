/*
 * Drives AnimatorStateMachine with fixed time steps and checks its states, cross-fades, triggers
 * and events. Controllers are built from JSON text, parameters are set between updates, and Update
 * advances time, takes transitions and reports entries and animation events to an AnimatorSink.
 * Recorder logs those reports in order, so a test can compare the whole sequence, while
 * ReentrantSink calls back into the machine from an event. Parameter changes take effect at the
 * next Update, whereas Play changes the state at once and leaves the entry report to the next
 * Update.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorStateMachine.h"

namespace engine {
namespace {

// Records entries and events in order: "enter Punch", "CollisionOn()", "Say(hi)".
class Recorder : public AnimatorSink {
public:
    void OnStateEntered(int, const std::string& name) override { log.push_back("enter " + name); }
    void OnAnimationEvent(const std::string& function, const std::string& argument) override {
        log.push_back(function + "(" + argument + ")");
    }
    // Counts exact matches of a whole log entry, so an event without an argument is looked up as
    // "Tick()", brackets included.
    size_t Count(const std::string& entry) const {
        return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
    }
    std::vector<std::string> log;
};

// Builds a shared controller from JSON text. The null resolver means that clips must be written
// inline, as {"length": ...}, or left out. Text that is not valid JSON makes parse throw, while a
// document the loader refuses is reported as a test failure and gives null.
std::shared_ptr<const AnimatorController> Controller(const std::string& text) {
    std::string error;
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(text), nullptr, error);
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    EXPECT_TRUE(controller) << error;
    if (!controller) return nullptr;
    return std::make_shared<const AnimatorController>(std::move(*controller));
}

// A hero-like controller: Idle <-> Run on a bool, Punch from any state on a
// trigger, back to Idle at the punch's end; Walk on a float, Dance on an int.
const char* kHero = R"({
    "parameters": [
        {"name": "Run", "type": "bool"},
        {"name": "Punch", "type": "trigger"},
        {"name": "Speed", "type": "float", "default": 0},
        {"name": "Mode", "type": "int"}
    ],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "loop": true, "clip": {"length": 1},
         "transitions": [
            {"to": "Run", "duration": 0.2, "conditions": [{"parameter": "Run", "mode": "true"}]},
            {"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.1}]},
            {"to": "Dance", "conditions": [{"parameter": "Mode", "mode": "equals", "value": 2}]}
         ]},
        {"name": "Run", "loop": true, "clip": {"length": 0.5},
         "transitions": [{"to": "Idle", "conditions": [{"parameter": "Run", "mode": "false"}]}]},
        {"name": "Walk", "loop": true,
         "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "value": 0.1}]}]},
        {"name": "Dance", "loop": true,
         "transitions": [{"to": "Idle", "conditions": [{"parameter": "Mode", "mode": "notEqual", "value": 2}]}]},
        {"name": "Punch", "clip": {"length": 0.5, "events": [
            {"time": 0.2, "function": "CollisionOn"}, {"time": 0.8, "function": "CollisionOff"}]},
         "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1.0}]},
        {"name": "Hitimpact", "clip": {"length": 0.4},
         "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0.1}]}
    ],
    "anyState": [
        {"to": "Punch", "conditions": [{"parameter": "Punch", "mode": "trigger"}]}
    ]
})";

// GoogleTest builds a new fixture for each test, so the machine starts in Idle with default
// parameters and an empty log, whatever earlier tests did.
class HeroAnimator : public ::testing::Test {
protected:
    // Runs the given number of updates of the same length. One long update and several short ones
    // are not interchangeable here: a transition is taken at an update, and the new state starts
    // to advance with the following one.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) machine.Update(seconds, sink);
    }
    AnimatorStateMachine machine{Controller(kHero)};
    Recorder sink;
};

// The default state can be read before any update, but its entry is not reported until one runs. A
// delta of zero is enough to trigger the report.
TEST_F(HeroAnimator, StartsInTheDefaultStateAndReportsItsEntryOnTheFirstUpdate) {
    EXPECT_EQ(machine.currentStateName(), "Idle");
    EXPECT_TRUE(sink.log.empty());
    Step(0.0f);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"enter Idle"}));
}

TEST_F(HeroAnimator, BoolStartsACrossFadeThatEndsAfterItsDuration) {
    Step(0.1f);
    ASSERT_TRUE(machine.SetBool("Run", true));
    // This update starts the fade but adds nothing to it: its 0.05 s went to Idle. The fade's 0.2
    // s are counted from here, so the next 0.1 s gives a weight of 0.1 / 0.2 = 0.5 and another 0.1
    // s finishes it.
    Step(0.05f);
    EXPECT_TRUE(machine.IsInTransition());
    EXPECT_EQ(machine.currentStateName(), "Idle");  // the outgoing state until the fade ends
    EXPECT_EQ(machine.controller().states()[machine.next().state].name, "Run");
    EXPECT_EQ(sink.Count("enter Run"), 1u);  // entered as the fade starts

    Step(0.1f);
    EXPECT_NEAR(machine.transitionWeight(), 0.5f, 1e-5f);
    Step(0.1f);
    EXPECT_FALSE(machine.IsInTransition());
    EXPECT_EQ(machine.currentStateName(), "Run");
    // Run advanced during the fade too, which is why it is already at 0.2 / 0.5 = 0.4 when it
    // becomes the current state, and not at 0.
    EXPECT_NEAR(machine.normalizedTime(), 0.4f, 1e-5f);  // 0.2 s of a 0.5 s clip

    machine.SetBool("Run", false);
    Step(0.01f);
    EXPECT_EQ(machine.currentStateName(), "Idle");  // zero duration: a cut
    EXPECT_FALSE(machine.IsInTransition());
}

// Each case sets a parameter to leave Idle and then changes it to come back. Both go through one
// machine, so the values left by the first case (Speed 0.05) must not hold up the second.
TEST_F(HeroAnimator, FloatAndIntConditionsCompareWithTheirThresholds) {
    struct Case {
        std::function<void(AnimatorStateMachine&)> set;
        std::function<void(AnimatorStateMachine&)> unset;
        const char* state;
    };
    // The unset values satisfy the return transitions: 0.05 is less than 0.1, and 3 is not equal
    // to 2.
    const std::vector<Case> cases = {
        {[](auto& m) { m.SetFloat("Speed", 0.5f); }, [](auto& m) { m.SetFloat("Speed", 0.05f); },
         "Walk"},
        {[](auto& m) { m.SetInteger("Mode", 2); }, [](auto& m) { m.SetInteger("Mode", 3); },
         "Dance"},
    };
    for (const Case& c : cases) {
        // One update with the parameters unchanged, to show that the machine rests in Idle before
        // the case begins.
        Step(0.1f);
        ASSERT_EQ(machine.currentStateName(), "Idle");
        c.set(machine);
        Step(0.1f);
        EXPECT_EQ(machine.currentStateName(), c.state);
        c.unset(machine);
        Step(0.1f);
        EXPECT_EQ(machine.currentStateName(), "Idle");
    }
    // The threshold is parsed from JSON as a double, and 0.1f is slightly larger than the double
    // 0.1. Staying in Idle therefore depends on the comparison being made in float precision,
    // where the two are equal.
    machine.SetFloat("Speed", 0.1f);  // not greater than 0.1
    machine.SetInteger("Mode", 1);
    Step(0.1f);
    EXPECT_EQ(machine.currentStateName(), "Idle");
}

// A trigger is a flag, not a counter, and taking the transition clears it. The ten further updates
// cover 1 s, twice the length of the 0.5 s punch, which leaves time for a second punch to show up
// if the flag had survived.
TEST_F(HeroAnimator, ATriggerFiresOneTransitionAndIsConsumed) {
    Step(0.1f);
    machine.SetTrigger("Punch");
    machine.SetTrigger("Punch");  // setting twice still means one punch
    Step(0.1f);
    EXPECT_EQ(machine.currentStateName(), "Punch");
    EXPECT_FALSE(machine.GetTrigger("Punch"));

    Step(0.1f, 10);  // the punch ends and nothing brings it back
    EXPECT_EQ(machine.currentStateName(), "Idle");
    EXPECT_EQ(sink.Count("enter Punch"), 1u);
}

TEST_F(HeroAnimator, ATriggerWaitsWhileItsTransitionCannotStart) {
    // Punch from any state does not go to itself, so a trigger set during the
    // punch stays set and fires once the punch is over.
    machine.SetTrigger("Punch");
    // A single update reports the entry to Idle and goes on to Punch, since the trigger was
    // already set. Punch is still at time 0 afterwards.
    Step(0.1f);
    machine.SetTrigger("Punch");
    Step(0.1f);
    EXPECT_TRUE(machine.GetTrigger("Punch"));
    // Punch stood at 0.1 s, so these updates bring it to 0.35 s and then 0.6 s, past its end at
    // 0.5 s.
    Step(0.25f, 2);  // the 0.5 s clip ends: back to Idle, where the trigger fires again
    Step(0.05f);
    EXPECT_EQ(machine.currentStateName(), "Punch");
    EXPECT_EQ(sink.Count("enter Punch"), 2u);
    EXPECT_FALSE(machine.GetTrigger("Punch"));

    // A trigger that is still waiting can be withdrawn. After the reset the punch runs out and the
    // extra update in Idle finds nothing to fire.
    machine.SetTrigger("Punch");
    ASSERT_TRUE(machine.ResetTrigger("Punch"));
    Step(0.6f);
    Step(0.1f);
    EXPECT_EQ(machine.currentStateName(), "Idle");
}

TEST_F(HeroAnimator, AnyStateTransitionInterruptsOtherStates) {
    machine.SetBool("Run", true);
    // The first update starts the 0.2 s fade and the next two complete it, so five leave the
    // machine settled in Run with no fade in progress.
    Step(0.1f, 5);
    ASSERT_EQ(machine.currentStateName(), "Run");
    machine.SetTrigger("Punch");
    Step(0.1f);
    EXPECT_EQ(machine.currentStateName(), "Punch");
}

TEST_F(HeroAnimator, ExitTimeHoldsTheStateUntilItsClipEnds) {
    machine.SetTrigger("Punch");
    // A zero delta is enough to take the transition and leaves Punch at exactly time 0, which
    // keeps the sums below exact.
    Step(0.0f);
    ASSERT_EQ(machine.currentStateName(), "Punch");
    // Normalised time is 0.49 / 0.5 = 0.98, short of the exit time 1.0. The 0.02 s that follow
    // bring it to 0.51 / 0.5 = 1.02, and the transition, having no duration, cuts straight to
    // Idle.
    Step(0.245f, 2);  // 0.49 s of 0.5
    EXPECT_EQ(machine.currentStateName(), "Punch");
    Step(0.02f);
    EXPECT_EQ(machine.currentStateName(), "Idle");
}

// Play bypasses transitions and their conditions: it drops a running fade, puts the state at time
// 0 and leaves the entry report to the next update.
TEST_F(HeroAnimator, PlayStartsAStateAtOnceEvenDuringACrossFade) {
    machine.SetBool("Run", true);
    Step(0.1f);
    ASSERT_TRUE(machine.IsInTransition());

    ASSERT_TRUE(machine.Play("Hitimpact"));
    EXPECT_EQ(machine.currentStateName(), "Hitimpact");
    EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.0f);
    EXPECT_FALSE(machine.IsInTransition());
    EXPECT_EQ(sink.Count("enter Hitimpact"), 0u);  // reported by the next update
    Step(0.1f);
    EXPECT_EQ(sink.Count("enter Hitimpact"), 1u);

    // Playing the state again restarts it and enters it again.
    ASSERT_TRUE(machine.Play("Hitimpact"));
    // Without a restart this would read 0.1 / 0.4 = 0.25, the time reached by the update above.
    EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.0f);
    Step(0.1f);
    EXPECT_EQ(sink.Count("enter Hitimpact"), 2u);

    // An unknown state name is refused and leaves the current state as it was.
    EXPECT_FALSE(machine.Play("Attack13"));
    EXPECT_EQ(machine.currentStateName(), "Hitimpact");
}

// A setter works only on a parameter of its own type. There is no conversion between float and
// int, and a refused call returns false.
TEST_F(HeroAnimator, ParametersOfTheWrongNameOrTypeAreRefused) {
    EXPECT_FALSE(machine.SetBool("Fly", true));
    EXPECT_FALSE(machine.SetBool("Punch", true));  // a trigger, not a bool
    EXPECT_FALSE(machine.SetTrigger("Run"));
    EXPECT_FALSE(machine.SetFloat("Mode", 1.0f));
    EXPECT_FALSE(machine.SetInteger("Speed", 1));
    // Reading an unknown parameter gives false, the same answer as a bool that is not set, so the
    // getter cannot show whether a name exists.
    EXPECT_FALSE(machine.GetBool("Fly"));
    EXPECT_TRUE(machine.SetBool("Run", true));
    EXPECT_TRUE(machine.GetBool("Run"));
}

// Event times are fractions of the clip, not seconds: in the 0.5 s punch, 0.2 falls at 0.1 s and
// 0.8 at 0.4 s. Both therefore come before the exit at 0.5 s, and the six updates of 0.1 s cover
// the whole punch and the return to Idle.
TEST_F(HeroAnimator, StrikeWindowEventsFireInOrderWithTheEntry) {
    machine.SetTrigger("Punch");
    Step(0.02f);
    Step(0.1f, 6);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"enter Idle", "enter Punch", "CollisionOn()",
                                                  "CollisionOff()", "enter Idle"}));
}

// Events: one clip of length 1 s with one event, stepped by a list of deltas.
struct EventCase {
    const char* what;
    bool loop;
    float eventTime;
    std::vector<float> deltas;
    size_t expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the case;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.what;
}

class EventPasses : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventPasses, FireOncePerPass) {
    const EventCase& c = GetParam();
    // The depth of the braces matters. nlohmann::json makes an object of a list whose elements are
    // all pairs starting with a string, and an array otherwise, so the extra pair of braces around
    // the state and around the event is what makes "states" and "events" arrays.
    nlohmann::json document = {
        {"states",
         {{{"name", "S"},
           {"loop", c.loop},
           {"clip",
            {{"length", 1.0}, {"events", {{{"time", c.eventTime}, {"function", "Tick"}}}}}}}}}};
    AnimatorStateMachine machine(Controller(document.dump()));
    Recorder sink;
    // With a clip of 1 s and no speed given, the deltas add up directly to normalised time. Nine
    // deltas of 0.25 reach 2.25 and cross 0.5 and 1.5, giving two events; a single delta of 3.2
    // crosses 0.5, 1.5 and 2.5, giving three.
    for (float delta : c.deltas) machine.Update(delta, sink);
    EXPECT_EQ(sink.Count("Tick()"), c.expected) << c.what;
}

// The edge cases fix which end of a step counts. A step that ends on an event fires it and the
// next, starting there, does not. An event at 0 fires on the first update even with a zero delta,
// and again when a loop wraps: three steps of 0.5 pass 0 and 1, giving two.
INSTANTIATE_TEST_SUITE_P(
    Table, EventPasses,
    ::testing::Values(
        EventCase{"crossed by a frame", false, 0.5f, {0.3f, 0.3f}, 1},
        EventCase{"not yet reached", false, 0.5f, {0.3f, 0.15f}, 0},
        EventCase{"a frame landing on it fires it once", false, 0.5f, {0.25f, 0.25f, 0.25f}, 1},
        EventCase{"a clip that does not loop fires once", false, 0.5f, {0.4f, 0.4f, 0.4f, 5.0f}, 1},
        EventCase{"at the start, on the first update", false, 0.0f, {0.0f}, 1},
        EventCase{"at the start, only once", false, 0.0f, {0.0f, 0.1f, 0.1f}, 1},
        EventCase{"at the end of a clip that does not loop", false, 1.0f, {0.6f, 0.6f, 0.6f}, 1},
        EventCase{"looping: once per loop",
                  true,
                  0.5f,
                  {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
                  2},
        EventCase{"looping: a big delta fires once per loop crossed", true, 0.5f, {3.2f}, 3},
        EventCase{"looping: start event again at each wrap", true, 0.0f, {0.5f, 0.5f, 0.5f}, 2},
        EventCase{"looping: end event once per finished loop", true, 1.0f, {2.5f}, 2}));

// The events are listed out of order on purpose, B at 0.7 before A at 0.2. One update covers
// normalised time 0 to 2, so they must come out by time within each loop: 0.2, 0.7, 1.2, 1.7.
TEST(AnimatorEvents, ABigDeltaKeepsEventsInClipOrderAcrossLoops) {
    AnimatorStateMachine machine(Controller(R"({"states": [{"name": "S", "loop": true,
        "clip": {"length": 2, "events": [{"time": 0.7, "function": "B"},
                                         {"time": 0.2, "function": "A", "argument": "x"}]}}]})"));
    Recorder sink;
    machine.Update(4.0f, sink);  // two loops of 2 s
    EXPECT_EQ(sink.log, (std::vector<std::string>{"enter S", "A(x)", "B()", "A(x)", "B()"}));
}

TEST(AnimatorEvents, BothStatesFireDuringACrossFade) {
    AnimatorStateMachine machine(Controller(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [
            {"name": "A", "clip": {"length": 1, "events": [{"time": 0.5, "function": "LateInA"}]},
             "transitions": [{"to": "B", "duration": 0.5, "conditions": [{"parameter": "Go", "mode": "trigger"}]}]},
            {"name": "B", "clip": {"length": 1, "events": [{"time": 0.1, "function": "EarlyInB"}]}}
        ]})"));
    Recorder sink;
    machine.Update(0.3f, sink);
    machine.SetTrigger("Go");
    // Starts the fade without advancing A, which stays at 0.3 s with its event at 0.5 s still
    // ahead.
    machine.Update(0.0f, sink);
    // A moves from 0.3 to 0.6 s and B from 0 to 0.3 s, so both events fall in this update. The
    // outgoing state's events come first, even though B's lies 0.1 s into the step and A's 0.2 s.
    machine.Update(0.3f, sink);
    EXPECT_EQ(sink.log,
              (std::vector<std::string>{"enter A", "enter B", "LateInA()", "EarlyInB()"}));
}

// With conditions and an exit time together, both must hold in the same update. Passing the exit
// point while the condition is false is not remembered; the next chance comes one loop later, at
// 1.75.
TEST(AnimatorExitTime, BelowOneItComesRoundOnEveryLoop) {
    AnimatorStateMachine machine(Controller(R"({
        "parameters": [{"name": "Stop", "type": "bool"}],
        "states": [
            {"name": "Loop", "loop": true, "clip": {"length": 1},
             "transitions": [{"to": "End", "hasExitTime": true, "exitTime": 0.75,
                              "conditions": [{"parameter": "Stop", "mode": "true"}]}]},
            {"name": "End"}
        ]})"));
    Recorder sink;
    machine.Update(0.8f, sink);  // passed 0.75 while Stop was false
    machine.SetBool("Stop", true);
    machine.Update(0.5f, sink);  // 1.3: not at an exit point
    EXPECT_EQ(machine.currentStateName(), "Loop");
    machine.Update(0.5f, sink);  // 1.8 passes 1.75
    EXPECT_EQ(machine.currentStateName(), "End");
}

// Normalised time is seconds * speed / length, here 1 * 2 / 4 = 0.5, and ClipSeconds turns it back
// into a position in the clip, 0.5 * 4 = 2 s. Normalised time keeps counting loops and reaches
// 2.0, while ClipSeconds wraps to 0.
TEST(AnimatorSpeed, StateSpeedScalesNormalisedTime) {
    AnimatorStateMachine machine(Controller(
        R"({"states": [{"name": "Fast", "speed": 2, "loop": true, "clip": {"length": 4}}]})"));
    Recorder sink;
    machine.Update(1.0f, sink);
    EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(machine.ClipSeconds(machine.current()), 2.0f);
    machine.Update(3.0f, sink);
    EXPECT_FLOAT_EQ(machine.normalizedTime(), 2.0f);
    EXPECT_FLOAT_EQ(machine.ClipSeconds(machine.current()), 0.0f);  // wrapped
}

// Calls Play from inside the event callback, that is, while Update is still running on the same
// machine. It holds the machine by reference, so the machine must outlive the sink.
class ReentrantSink : public AnimatorSink {
public:
    explicit ReentrantSink(AnimatorStateMachine& m) : machine(m) {}
    void OnStateEntered(int, const std::string& name) override { entered.push_back(name); }
    void OnAnimationEvent(const std::string& function, const std::string&) override {
        if (function == "Hit") machine.Play("Hurt");
    }
    AnimatorStateMachine& machine;
    std::vector<std::string> entered;
};

// State A has no transitions, so Hurt can be reached only through the Play call in the callback.
// The running update must keep that change, and Hurt's entry must be reported exactly once by the
// end of the following update.
TEST(AnimatorSink, MayPlayAStateFromAnEvent) {
    AnimatorStateMachine machine(Controller(R"({"states": [
        {"name": "A", "clip": {"length": 1, "events": [{"time": 0.1, "function": "Hit"}]}},
        {"name": "Hurt"}]})"));
    ReentrantSink sink(machine);
    machine.Update(0.2f, sink);
    EXPECT_EQ(machine.currentStateName(), "Hurt");
    machine.Update(0.1f, sink);
    EXPECT_EQ(sink.entered, (std::vector<std::string>{"A", "Hurt"}));
}

}  // namespace
}  // namespace engine
