// Routines asleep on timed waits: they come back on the first frame whose clock reaches
// the end of the wait, in the order they were started, and never once stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using engine::Engine;

namespace {
// 1/60 has no exact binary form, so a clock built by adding frames carries rounding. The checks
// leave room for it, either with 1e-9 or with spare time such as 0.6 s for a wait of 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

// The routines here report in two ways: resumed counts finished timed waits in Once and Repeat,
// while log, when set, takes a tag that shows the order of waking. UntilResumed and StopThenSleep
// write to the log alone.
struct Sleeper : engine::Component {
    ENGINE_COMPONENT(Sleeper)
    std::vector<int>* log = nullptr;
    int resumed = 0;
    engine::RoutineHandle victim;  // stopped by StopThenSleep when it wakes

    engine::Routine Once(float seconds, bool real, int tag) {
        if (real)
            co_await engine::WaitForSecondsRealtime{seconds};
        else
            co_await engine::WaitForSeconds{seconds};
        // Reached only once the wait has ended, so a routine stopped in its sleep changes neither
        // the count nor the log.
        ++resumed;
        if (log) log->push_back(tag);
    }
    // The next wait begins only after the previous one has ended, so at most one wait per call is
    // outstanding. With times at 0 the routine ends without waiting.
    engine::Routine Repeat(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await engine::WaitForSeconds{seconds};
            ++resumed;
        }
    }
    // The condition keeps the pointer and reads the int afresh on each check, so the int must
    // outlive the wait.
    engine::Routine UntilResumed(int tag, const int* gate) {
        co_await engine::WaitUntil{[gate] { return *gate != 0; }};
        if (log) log->push_back(tag);
    }
    engine::Routine StopThenSleep(float seconds) {
        co_await engine::WaitForSeconds{seconds};
        // The victim is read after the wait, not at the start, so the caller may set it once this
        // routine is already running.
        StopCoroutine(victim);
        // Starting tags are zero or more, so -1 in the log can only mean this routine.
        if (log) log->push_back(-1);
    }
};

struct WaitCase {
    const char* name;
    float seconds;
    bool real;
    float timeScale;
};

class RoutineWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesOnTheFirstFrameWhoseClockReachesTheWait) {
    const WaitCase& c = GetParam();
    Engine engine;
    engine.time().timeScale = c.timeScale;
    // With 0.3 s already on the real clock, a wait that mistook its length for a point in time
    // would end early.
    engine.Advance(0.3, kFrame);  // not at zero
    auto* sleeper = engine.CreateGameObject("s")->AddComponent<Sleeper>();
    // Reads the same clock the routine waits on. In the paused case only the real one moves.
    auto clock = [&] { return c.real ? engine.time().realtimeSinceStartup : engine.time().time; };
    // The wait counts from the moment of starting. At half speed the clock shows about 0.15 s
    // here, so a 2 s wait is due at about 2.15 s.
    const double due = clock() + c.seconds;
    sleeper->StartCoroutine(sleeper->Once(c.seconds, c.real, 0));
    double before = clock();
    // The cap keeps a routine that never wakes from hanging the test. The longest case, 2 s at
    // half speed, needs about 240 frames.
    for (int frame = 0; sleeper->resumed == 0 && frame < 1000; ++frame) {
        before = clock();
        engine.RunFrame(kFrame);
    }
    ASSERT_EQ(sleeper->resumed, 1) << c.name;
    // The due time must lie after the clock of the previous frame and no later than the clock of
    // the waking one. The 1e-9 absorbs rounding in the summed frames.
    EXPECT_GE(clock(), due - 1e-9) << c.name;
    EXPECT_LT(before, due - 1e-9) << c.name << ": a frame too late";
    // Three more seconds would show a routine that wakes a second time from one wait.
    engine.Advance(3.0, kFrame);
    EXPECT_EQ(sleeper->resumed, 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(WaitCase{"TwoSeconds", 2.0f, false, 1.0f},
                      WaitCase{"TwoSecondsAtHalfSpeed", 2.0f, false, 0.5f},
                      WaitCase{"RealTimeWhilePaused", 0.5f, true, 0.0f},
                      WaitCase{"RealTimeInSlowMotion", 1.25f, true, 0.2f},
                      WaitCase{"ShorterThanAFrame", 0.005f, false, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineQueue, PausedGameKeepsScaledSleepersAsleep) {
    Engine engine;
    auto* sleeper = engine.CreateGameObject("s")->AddComponent<Sleeper>();
    sleeper->StartCoroutine(sleeper->Once(0.5f, false, 0));
    // The pause comes after the routine has gone to sleep, so the five seconds of frames that
    // follow add nothing to its clock.
    engine.time().timeScale = 0.0f;
    engine.Advance(5.0, kFrame);
    EXPECT_EQ(sleeper->resumed, 0);
    engine.time().timeScale = 1.0f;
    engine.Advance(0.6, kFrame);
    EXPECT_EQ(sleeper->resumed, 1);
}

// With k from 0 to 59, each remainder of k by 4 occurs 15 times, which gives 15 routines for each
// of the three wait lengths and 15 for the gate.
TEST(RoutineQueue, RoutinesDueTogetherResumeInTheOrderTheyStarted) {
    Engine engine;
    std::vector<int> log;
    int gate = 0;
    std::vector<Sleeper*> sleepers;
    for (int k = 0; k < 60; ++k) {
        auto* sleeper = engine.CreateGameObject("s" + std::to_string(k))->AddComponent<Sleeper>();
        sleeper->log = &log;
        // Waits of 1, 1.5 and 2 s and condition waits, interleaved in starting order.
        if (k % 4 == 3)
            sleeper->StartCoroutine(sleeper->UntilResumed(k, &gate));
        else
            sleeper->StartCoroutine(sleeper->Once(1.0f + 0.5f * float(k % 4), false, k));
        sleepers.push_back(sleeper);
    }
    std::vector<std::vector<int>> perFrame;
    for (int frame = 0; frame < 180; ++frame) {
        // Frames count from 0, so frame 89 is the 90th, and 90 / 60 is 1.5 s.
        if (frame == 89) gate = 1;  // the conditions open on the frame the 1.5 s waits end
        const size_t from = log.size();
        engine.RunFrame(kFrame);
        // Cuts the log into one slice per frame. Frames in which nobody wakes add no slice, so the
        // size of perFrame is the number of waking frames.
        if (log.size() > from) perFrame.emplace_back(log.begin() + long(from), log.end());
    }
    ASSERT_EQ(log.size(), 60u);
    // Tags are starting positions, so a sorted slice means starting order. The middle one must
    // read 1, 3, 5 and so on, mixing timed and condition waits.
    for (const std::vector<int>& frame : perFrame)
        EXPECT_TRUE(std::is_sorted(frame.begin(), frame.end()));
    // Three frames: the 1 s waits, the 1.5 s waits with the conditions, the 2 s waits.
    ASSERT_EQ(perFrame.size(), 3u);
    EXPECT_EQ(perFrame[0].size(), 15u);
    EXPECT_EQ(perFrame[1].size(), 30u);
    EXPECT_EQ(perFrame[2].size(), 15u);
}

// The wait tagged 5 starts at 0.1 s and ends near 0.6 s. Near 1 s `first` logs -1 and stops
// `second`. Tags 2, 3 and 4 must never appear.
TEST(RoutineQueue, StoppedOrOrphanedSleepersNeverResume) {
    Engine engine;
    std::vector<int> log;
    auto* first = engine.CreateGameObject("first")->AddComponent<Sleeper>();
    auto* second = engine.CreateGameObject("second")->AddComponent<Sleeper>();
    auto* doomed = engine.CreateGameObject("doomed")->AddComponent<Sleeper>();
    for (Sleeper* s : {first, second, doomed}) s->log = &log;
    // `first` wakes in the same frame as `second` and stops it before its turn.
    first->StartCoroutine(first->StopThenSleep(1.0f));
    // `first` has to start before `second`, since the earlier starter wakes first. In the other
    // order tag 2 would be logged before the stop.
    first->victim = second->StartCoroutine(second->Once(1.0f, false, 2));
    doomed->StartCoroutine(doomed->Once(1.0f, false, 3));
    // Stopped by handle while asleep; a new wait of the same component still works.
    auto handle = first->StartCoroutine(first->Once(0.5f, false, 4));
    engine.Advance(0.1, kFrame);
    first->StopCoroutine(handle);
    first->StartCoroutine(first->Once(0.5f, false, 5));
    engine.Destroy(&doomed->gameObject());
    engine.Advance(3.0, kFrame);
    EXPECT_EQ(log, (std::vector<int>{5, -1}));
}

TEST(RoutineQueue, ARoutineWaitingAgainResumesOncePerWait) {
    Engine engine;
    auto* sleeper = engine.CreateGameObject("s")->AddComponent<Sleeper>();
    sleeper->StartCoroutine(sleeper->Repeat(0.5f, 4));
    // 1.01 s holds two waits of 0.5 s and ends well before the third is due at about 1.5 s.
    engine.Advance(1.01, kFrame);
    EXPECT_EQ(sleeper->resumed, 2);
    // Five more seconds have room for about ten waits, yet only the two that remain of the four
    // may count.
    engine.Advance(5.0, kFrame);
    EXPECT_EQ(sleeper->resumed, 4);
}

}  // namespace
