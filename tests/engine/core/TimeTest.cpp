/*
 * Checks how scaled and real time drive coroutines and delayed calls by running an engine frame by
 * frame. The Waiter component supplies coroutines that write to a log as their waits end; the
 * tests start them, advance the engine and read the log. Scaled waits and invoked calls follow
 * timeScale, realtime waits do not. Timing tolerances are given in frames, because a wait ends on
 * a frame and not in between.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using engine::Engine;
using engine::GameObject;

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct Waiter : engine::Component {
    ENGINE_COMPONENT(Waiter)
    std::vector<std::string> log;
    bool flag = false;

    engine::Routine ScaledThenReal() {
        co_await engine::WaitForSeconds{2.0f};
        log.push_back("scaled:" + std::to_string(engine().time().unscaledTime));
        co_await engine::WaitForSecondsRealtime{1.0f};
        log.push_back("real");
    }
    engine::Routine RealOnly() {
        co_await engine::WaitForSecondsRealtime{0.5f};
        log.push_back("real-done");
    }
    engine::Routine UntilFlag() {
        log.push_back("before");
        // The condition reads flag through this whenever it is polled, so a test can set flag
        // after the routine has started.
        co_await engine::WaitUntil{[this] { return flag; }};
        log.push_back("after");
    }
    engine::Routine Frames() {
        co_await engine::NextFrame{};
        log.push_back("frame:" + std::to_string(engine().time().frameCount));
        co_await engine::EndOfFrame{};
        log.push_back("end:" + std::to_string(engine().time().frameCount));
    }
    engine::Routine Forever() {
        // Has no exit of its own, so the log keeps growing until something outside stops the
        // routine.
        for (;;) {
            co_await engine::NextFrame{};
            log.push_back("tick");
        }
    }
};

// Runs whole frames until done holds or limit is reached, and returns the unscaled time at that
// point. On a timeout the result is near limit, so the caller's comparison fails instead of the
// loop running on.
double FirstTimeWhen(Engine& engine, const std::function<bool()>& done, double limit) {
    while (!done() && engine.time().unscaledTime < limit) engine.RunFrame(kFrame);
    return engine.time().unscaledTime;
}
}  // namespace

TEST(Time, ScaledWaitStretchesWithTimeScaleRealWaitDoesNot) {
    struct Case {
        float timeScale;
        double expectedRealSeconds;  // until the 2 s scaled wait ends
    };
    // At scale 0.4 two scaled seconds take 2 / 0.4 = 5 real ones.
    for (const Case c : {Case{1.0f, 2.0}, Case{0.4f, 5.0}}) {
        Engine engine;
        engine.time().timeScale = c.timeScale;
        auto* waiter = engine.CreateGameObject("w")->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->ScaledThenReal());
        const double scaledDone = FirstTimeWhen(
            engine, [&] { return waiter->log.size() >= 1; }, 20);
        EXPECT_NEAR(scaledDone, c.expectedRealSeconds, 2 * kFrame) << "scale " << c.timeScale;
        const double realDone = FirstTimeWhen(
            engine, [&] { return waiter->log.size() >= 2; }, 20);
        // The realtime wait starts only when the scaled one has ended, hence the difference; it
        // stays 1 s at both scales.
        EXPECT_NEAR(realDone - scaledDone, 1.0, 2 * kFrame) << "scale " << c.timeScale;
    }
}

TEST(Time, TimeScaleZeroFreezesScaledWaitsAndTimedCallsOnly) {
    Engine engine;
    engine.time().timeScale = 0.0f;
    auto* waiter = engine.CreateGameObject("w")->AddComponent<Waiter>();
    int invoked = 0;
    waiter->Invoke([&] { ++invoked; }, 0.5f);
    waiter->StartCoroutine(waiter->ScaledThenReal());
    waiter->StartCoroutine(waiter->RealOnly());
    // Ten real seconds add no scaled time, so the 0.5 s call and the 2 s wait stay pending while
    // the 0.5 s realtime wait finishes.
    engine.Advance(10.0);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"real-done"}));
    EXPECT_DOUBLE_EQ(engine.time().time, 0.0);
    EXPECT_NEAR(engine.time().unscaledTime, 10.0, 1e-6);
}

TEST(Time, InvokeRunsAfterScaledDelayAndRepeats) {
    Engine engine;
    auto* waiter = engine.CreateGameObject("w")->AddComponent<Waiter>();
    std::vector<double> at;
    waiter->InvokeRepeating([&] { at.push_back(engine.time().time); }, 1.0f, 0.5f);
    // Slightly more than 2 s leaves room for the call due at 2.0 despite rounding in the summed
    // frame times, while the next one, due at 2.5, stays out.
    engine.Advance(2.01);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1.0, kFrame);
    EXPECT_NEAR(at[1], 1.5, kFrame);
    EXPECT_NEAR(at[2], 2.0, kFrame);
    waiter->CancelInvoke();
    engine.Advance(2.0);
    EXPECT_EQ(at.size(), 3u);
}

TEST(Time, InvokeKeepsRunningOnInactiveObjectAndEndsWithDestroy) {
    Engine engine;
    GameObject* object = engine.CreateGameObject("w");
    auto* waiter = object->AddComponent<Waiter>();
    int calls = 0;
    waiter->Invoke([&] { ++calls; }, 0.5f);
    waiter->Invoke([&] { ++calls; }, 2.0f);
    object->SetActive(false);
    // One second passes the 0.5 s call but not the 2 s one, which is still pending when the object
    // is destroyed.
    engine.Advance(1.0);
    EXPECT_EQ(calls, 1);
    engine.Destroy(object);
    engine.Advance(2.0);
    EXPECT_EQ(calls, 1);
}

TEST(Time, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    Engine engine;
    GameObject* object = engine.CreateGameObject("w");
    auto* waiter = object->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Forever());
    engine.Advance(3 * kFrame);
    const size_t ticks = waiter->log.size();
    EXPECT_GE(ticks, 2u);
    object->SetActive(false);
    object->SetActive(true);  // reactivation does not bring a routine back
    engine.Advance(3 * kFrame);
    EXPECT_EQ(waiter->log.size(), ticks);

    waiter->StartCoroutine(waiter->Forever());
    engine.Destroy(object);
    engine.Advance(3 * kFrame);  // must not touch the freed component
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Time, RoutineOnInactiveObjectDoesNotStart) {
    Engine engine;
    GameObject* object = engine.CreateGameObject("w");
    auto* waiter = object->AddComponent<Waiter>();
    object->SetActive(false);
    // Has to exist before StartCoroutine, since it must catch the message logged during that call.
    engine::LogCapture capture;
    EXPECT_FALSE(waiter->StartCoroutine(waiter->UntilFlag()));
    EXPECT_TRUE(waiter->log.empty());
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST(Time, ConditionNextFrameAndEndOfFrameWaits) {
    Engine engine;
    auto* waiter = engine.CreateGameObject("w")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->UntilFlag());
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"before"}));  // runs at once to its first wait
    engine.Advance(5 * kFrame);
    EXPECT_EQ(waiter->log.size(), 1u);
    waiter->flag = true;
    engine.RunFrame(kFrame);
    EXPECT_EQ(waiter->log.back(), "after");

    waiter->log.clear();
    // Read before the frame runs: both entries must carry the next number, as NextFrame and the
    // EndOfFrame after it complete within the same RunFrame.
    const long frame = engine.time().frameCount;
    waiter->StartCoroutine(waiter->Frames());
    engine.RunFrame(kFrame);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"frame:" + std::to_string(frame + 1),
                                                     "end:" + std::to_string(frame + 1)}));
}

TEST(Time, StopCoroutineByHandle) {
    Engine engine;
    auto* waiter = engine.CreateGameObject("w")->AddComponent<Waiter>();
    auto handle = waiter->StartCoroutine(waiter->Forever());
    engine.RunFrame(kFrame);
    waiter->StopCoroutine(handle);
    const size_t ticks = waiter->log.size();
    engine.Advance(5 * kFrame);
    EXPECT_EQ(waiter->log.size(), ticks);
}
