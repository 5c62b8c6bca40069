/*
 * Checks when single tweens start, loop and complete, on game time and on real time. The tests
 * play frames of a known length and compare values and callback counts at chosen moments. Many of
 * those moments lie on the end of a delay or loop, where a tween that is one frame early or late
 * gives a different count. Time left over in a frame has to carry on into the next phase, from
 * delay to playing and from one loop to the next.
 */
#include <cmath>

#include "TweenFixture.h"

namespace tween = engine::tween;
using tween::Ease;
using tween::LoopType;

namespace {
class Timing : public test::TweenFixture {};
}  // namespace

TEST_F(Timing, UnscaledTweenFinishesAtTimeScaleZeroScaledDoesNot) {
    engine.time().timeScale = 0.0f;
    test::Value scaled, unscaled;
    int scaledDone = 0, unscaledDone = 0;
    tween::To(scaled.getter(), scaled.setter(), 1.0f, 0.5f).OnComplete([&] { ++scaledDone; });
    tween::To(unscaled.getter(), unscaled.setter(), 1.0f, 0.5f).SetUpdate(true).OnComplete([&] {
        ++unscaledDone;
    });

    // Four times the duration, so the unscaled tween is long finished and the scaled one had ample
    // chance to move by mistake.
    Run(2.0);
    EXPECT_EQ(unscaled.value, 1.0f);
    EXPECT_EQ(unscaledDone, 1);
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_EQ(scaled.writes, 0) << "no game time passed, so it has not even started";
    EXPECT_EQ(scaledDone, 0);
    // The finished tween has been removed; the scaled one is still waiting.
    EXPECT_EQ(manager.ActiveCount(), 1u);

    engine.time().timeScale = 1.0f;
    // The 2 s spent at time scale 0 count for nothing: the scaled tween needs its full 0.5 s from
    // here.
    Run(0.5);
    EXPECT_EQ(scaled.value, 1.0f);
    EXPECT_EQ(scaledDone, 1);
}

TEST_F(Timing, CompletesOnTheFirstFrameThatReachesItsDelayPlusDuration) {
    struct Case {
        float timeScale;
        bool unscaled;
        float delay, duration;
        double frame;
        double expectedSeconds;  // real time of the completing frame
    };
    // The expected time is delay plus duration, divided by the time scale unless unscaled, then
    // rounded up to a whole frame: 2 / 0.4 = 5 s, and 0.25 s in frames of 0.1 s gives 0.3 s. In
    // the row with a 0.05 s delay, dropping the rest of the first frame would give 0.4 s. A zero
    // duration still takes one frame.
    const Case cases[] = {
        {1.0f, false, 0.0f, 0.5f, 1.0 / 60.0, 0.5},
        {1.0f, false, 0.0f, 0.1f, 1.0 / 60.0, 0.1},
        {1.0f, false, 0.0f, 0.3f, 1.0 / 30.0, 0.3},
        {1.0f, false, 0.0f, 0.25f, 0.1, 0.3},
        {1.0f, false, 0.05f, 0.25f, 0.1, 0.3},  // the frame that ends the delay plays on
        {0.4f, false, 0.0f, 2.0f, 1.0 / 60.0, 5.0},
        {0.4f, true, 0.0f, 2.0f, 1.0 / 60.0, 2.0},
        {0.4f, true, 1.0f, 2.0f, 1.0 / 60.0, 3.0},
        {1.0f, false, 0.0f, 0.0f, 1.0 / 60.0, 1.0 / 60.0},
    };
    for (const Case& c : cases) {
        // A new engine for each case starts the clock at zero, so doneAt can be compared with
        // expectedSeconds directly.
        engine::Engine run;
        tween::Install(run);
        run.time().timeScale = c.timeScale;
        test::Value v;
        // Negative means not completed. The loop below gives up at 20 s, and the -1 then fails the
        // comparison instead of hanging the test.
        double doneAt = -1.0;
        tween::To(v.getter(), v.setter(), 1.0f, c.duration)
            .SetDelay(c.delay)
            .SetUpdate(c.unscaled)
            .OnComplete([&] { doneAt = run.time().unscaledTime; });
        while (doneAt < 0.0 && run.time().unscaledTime < 20.0) run.RunFrame(c.frame);
        // The tolerance absorbs summed frame times but is far below the shortest frame, 1/60 s, so
        // completing one frame early or late fails.
        EXPECT_NEAR(doneAt, c.expectedSeconds, 1e-4)
            << "delay " << c.delay << " duration " << c.duration << " frame " << c.frame
            << " scale " << c.timeScale;
    }
}

TEST_F(Timing, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
    test::Value byDefault, linear, outBounce;
    tween::To(byDefault.getter(), byDefault.setter(), 1.0f, 1.0f);
    tween::To(linear.getter(), linear.setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
    tween::To(outBounce.getter(), outBounce.setter(), 1.0f, 1.0f).SetEase(Ease::OutBounce);
    // Half way the three eases differ: out-quad 1 - 0.5^2 = 0.75, linear 0.5, and out-bounce
    // 0.765625.
    Run(0.5);
    EXPECT_FLOAT_EQ(byDefault.value, 0.75f);
    EXPECT_FLOAT_EQ(linear.value, 0.5f);
    EXPECT_NEAR(outBounce.value, 0.765625f, 1e-6);
}

TEST_F(Timing, DelayWaitsThenTakesTheStartValue) {
    test::Value v;
    v.value = 2.0f;
    int done = 0;
    tween::To(v.getter(), v.setter(), 4.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .OnComplete([&] { ++done; });
    Run(0.125);
    EXPECT_EQ(v.writes, 0);
    v.value = 3.0f;  // changed during the delay: this is where it starts from
    // The other half of the delay, then half of the duration: 3 + 0.5 * (4 - 3) = 3.5. A start
    // value taken at creation would give 3.0.
    Run(0.125 + 0.25);
    EXPECT_FLOAT_EQ(v.value, 3.5f);
    Run(0.25);
    EXPECT_EQ(v.value, 4.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(Timing, YoyoForeverGoesThereAndBack) {
    test::Value v;
    int steps = 0, completes = 0;
    auto pulse = tween::To(v.getter(), v.setter(), 1.0f, 0.25f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++completes; });
    struct Sample {
        double at;  // seconds since the start
        float value;
        int steps;
    };
    // Odd loops rise and even ones fall. 0.3125 s is a quarter into the second loop, so 1 - 0.25 =
    // 0.75. 10 s is exactly 40 loops, an even number, so the value is back at 0. On a boundary the
    // loop just ended already counts.
    const Sample samples[] = {{0.125, 0.5f, 0}, {0.25, 1.0f, 1},  {0.3125, 0.75f, 1},
                              {0.5, 0.0f, 2},   {0.625, 0.5f, 2}, {0.875, 0.5f, 3},
                              {10.0, 0.0f, 40}};
    for (const Sample& s : samples) {
        Run(s.at - now());
        EXPECT_FLOAT_EQ(v.value, s.value) << "at " << s.at;
        EXPECT_EQ(steps, s.steps) << "at " << s.at;
    }
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(pulse.IsPlaying());
    // Endless loops make the total infinite; passing false asks for the length of one loop.
    EXPECT_TRUE(std::isinf(pulse.Duration()));
    EXPECT_EQ(pulse.Duration(false), 0.25f);
}

TEST_F(Timing, RestartLoopsJumpBackAndCountEachLoop) {
    test::Value v;
    int steps = 0, completes = 0;
    // The variable may share its name with the namespace alias, because a name before :: is looked
    // up among namespaces and types only.
    auto tween = tween::To(v.getter(), v.setter(), 1.0f, 0.25f)
                     .SetEase(Ease::Linear)
                     .SetLoops(3, LoopType::Restart)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(tween.Duration(), 0.75f);
    Run(0.25 + 0.0625);
    EXPECT_FLOAT_EQ(v.value, 0.25f) << "second loop starts again from 0";
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    // Now at 0.8125 s, past the end at 0.75 s. The last loop does not jump back, so the value
    // stays at 1.
    Run(0.5);
    EXPECT_EQ(v.value, 1.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive()) << "auto-killed once complete";
}

TEST_F(Timing, AFrameLongerThanSeveralLoopsCountsEachOfThem) {
    test::Value v;
    int steps = 0, completes = 0;
    tween::To(v.getter(), v.setter(), 1.0f, 0.1f)
        .SetLoops(4, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // 0.25 s covers two whole loops of 0.1 s and half of the third, so two steps are due from a
    // single frame.
    engine.RunFrame(0.25);
    EXPECT_EQ(steps, 2);
    // Far more time than the remaining 0.15 s: the last two loops each count once, completion
    // comes once, and the surplus is dropped.
    engine.RunFrame(1.0);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(v.value, 0.0f) << "an even number of yoyo loops ends where it began";
}
