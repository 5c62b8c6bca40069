/*
 * Checks how running tweens are paused, completed, restarted and killed, through their handles or
 * by id through the manager. Tweens write into test values that also count their writes, and
 * simulated time is advanced in fixed frames, so results can be stated exactly. Many cases act
 * from inside a callback, while the manager is still updating, where the order of value write,
 * on-update, step and completion matters. A tween belongs to the engine that is current when it is
 * made.
 */
#include "TweenFixture.h"
#include "engine/core/Log.h"

namespace tween = engine::tween;
using tween::Ease;
using tween::LoopType;

namespace {
class Control : public test::TweenFixture {};
}  // namespace

TEST_F(Control, PauseAndPlayByIdAffectExactlyTheTweensOfThatId) {
    test::Value pulseA, pulseB, other, plain;
    tween::To(pulseA.getter(), pulseA.setter(), 1.0f, 1.0f).SetEase(Ease::Linear).SetId("btnAnime");
    tween::NewSequence()
        .Append(tween::To(pulseB.getter(), pulseB.setter(), 1.0f, 1.0f).SetEase(Ease::Linear))
        .SetId("btnAnime");
    // Differs from the paused id only by its ending, so matching by prefix would wrongly stop this
    // tween too.
    tween::To(other.getter(), other.setter(), 1.0f, 1.0f).SetEase(Ease::Linear).SetId("btnAnime2");
    tween::To(plain.getter(), plain.setter(), 1.0f, 1.0f).SetEase(Ease::Linear);

    Run(0.25);
    // The count is of tweens actually changed: the plain tween and the sequence. The tween nested
    // in the sequence is not counted, and a second call changes nothing and gives 0.
    EXPECT_EQ(manager.Pause("btnAnime"), 2);
    EXPECT_EQ(manager.Pause("btnAnime"), 0) << "already paused";
    EXPECT_FALSE(manager.IsTweening("btnAnime"));
    Run(0.25);
    EXPECT_FLOAT_EQ(pulseA.value, 0.25f);
    EXPECT_FLOAT_EQ(pulseB.value, 0.25f);
    EXPECT_FLOAT_EQ(other.value, 0.5f);
    EXPECT_FLOAT_EQ(plain.value, 0.5f);

    EXPECT_EQ(manager.Play("btnAnime"), 2);
    Run(0.25);
    EXPECT_FLOAT_EQ(pulseA.value, 0.5f) << "continues where it was paused";
    EXPECT_FLOAT_EQ(pulseB.value, 0.5f);
    EXPECT_FLOAT_EQ(other.value, 0.75f);
}

TEST_F(Control, KillWithAndWithoutComplete) {
    struct Case {
        bool complete;
        bool byId;
        float expectedValue;
        int expectedCompletes;
    };
    const Case cases[] = {{false, false, 1.0f, 0},
                          {true, false, 2.0f, 1},
                          {false, true, 1.0f, 0},
                          {true, true, 2.0f, 1}};
    for (const Case& c : cases) {
        // A new engine becomes the current one, so the tween below lands in it and ActiveCount at
        // the end covers this case alone.
        engine::Engine run;
        auto& runManager = tween::Install(run);
        test::Value v;
        int completes = 0, updates = 0;
        auto t = tween::To(v.getter(), v.setter(), 2.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetId("fade")
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++completes; });
        // 32 frames are half of the one-second tween, so the value stands at 1 of 2. A plain kill
        // leaves it there, while a completing kill moves it to 2.
        for (int i = 0; i < 32; ++i) run.RunFrame(test::kFrame);
        if (c.byId)
            EXPECT_EQ(runManager.Kill("fade", c.complete), 1);
        else
            t.Kill(c.complete);
        const int updatesAtKill = updates;
        // Enough frames to finish the tween had it survived, so a late write or callback would
        // show.
        for (int i = 0; i < 64; ++i) run.RunFrame(test::kFrame);
        EXPECT_FLOAT_EQ(v.value, c.expectedValue)
            << "complete " << c.complete << " by id " << c.byId;
        EXPECT_EQ(completes, c.expectedCompletes)
            << "complete " << c.complete << " by id " << c.byId;
        EXPECT_EQ(updates, updatesAtKill) << "nothing runs after the kill";
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(runManager.ActiveCount(), 0u);
    }
}

TEST_F(Control, OnCompleteFiresOnceEvenWhenTheTweenIsKeptAndCompletedAgain) {
    test::Value v;
    int completes = 0;
    auto kept = tween::To(v.getter(), v.setter(), 1.0f, 0.25f).SetAutoKill(false).OnComplete([&] {
        ++completes;
    });
    Run(1.0);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_TRUE(kept.IsComplete());
    EXPECT_FALSE(kept.IsPlaying());
    // The tween has already reached its end, so neither this nor the completing kill may announce
    // it again.
    kept.Complete();
    kept.Kill(true);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(Control, RestartReplaysAKeptTweenFromItsStartValue) {
    test::Value v;
    int completes = 0;
    auto kept = tween::To(v.getter(), v.setter(), 1.0f, 0.25f)
                    .SetEase(Ease::Linear)
                    .SetDelay(0.125f)
                    .SetAutoKill(false)
                    .OnComplete([&] { ++completes; });
    // Delay and duration add up to 0.375 seconds, so the first run is over and the tween is only
    // kept because auto-kill is off.
    Run(0.5);
    EXPECT_EQ(v.value, 1.0f);
    kept.Restart();
    EXPECT_EQ(v.value, 0.0f) << "back to the start value at once";
    // The first 0.125 seconds go to the delay and the rest covers half of the 0.25-second tween,
    // hence 0.5. Without a renewed delay the value would already be 1.
    Run(0.125 + 0.125);
    EXPECT_FLOAT_EQ(v.value, 0.5f) << "the delay is waited again";
    Run(0.25);
    EXPECT_EQ(completes, 2);
}

TEST_F(Control, CompleteJumpsToTheEndThroughEveryLoop) {
    test::Value v;
    int steps = 0, completes = 0;
    auto t = tween::To(v.getter(), v.setter(), 1.0f, 1.0f)
                 .SetLoops(3, LoopType::Yoyo)
                 .SetDelay(5.0f)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; });
    // Called before a single frame has run, so it must skip the five-second delay as well. The
    // loops go 0 to 1, 1 to 0 and 0 to 1, each reporting its step.
    t.Complete();
    EXPECT_EQ(v.value, 1.0f) << "three yoyo loops end on the target";
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());

    auto forever = tween::To(v.getter(), v.setter(), 5.0f, 1.0f).SetLoops(-1);
    forever.Complete();
    EXPECT_TRUE(forever.IsPlaying()) << "infinite loops have no end to jump to";
    EXPECT_EQ(manager.Complete("none"), 0);
}

TEST_F(Control, HandlesOfGoneTweensAreInactiveAndHarmless) {
    test::Value v;
    auto t = tween::To(v.getter(), v.setter(), 1.0f, 0.25f);
    tween::Tween copy = t;
    EXPECT_TRUE(copy == t);
    Run(0.5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(copy);
    EXPECT_EQ(t.Duration(), 0.0f);
    // Calls on a handle whose tween is gone do nothing, and the setters still return something to
    // chain on. A restart that took effect would move the value away from 1.
    t.Play();
    t.Restart();
    t.Kill(true);
    t.SetLoops(-1).SetEase(Ease::OutBounce).OnComplete([] { FAIL() << "gone tweens run nothing"; });
    Run(0.5);
    EXPECT_EQ(v.value, 1.0f);
    EXPECT_FALSE(tween::Tween().IsActive());
    EXPECT_TRUE(tween::Tween() == tween::Tween());
    // Default handles equal one another, but a handle keeps its identity after its tween has gone
    // and does not turn into a default one.
    EXPECT_FALSE(tween::Tween() == t);
}

TEST_F(Control, CallbacksMayKillPauseAndMakeTweensIncludingTheirOwn) {
    test::Value self, later;
    test::Value chained[8];  // a burst of tweens made in one callback
    int selfUpdates = 0;
    // Declared before the tween is made, because the callback captures the handle by reference and
    // needs it filled in by the time it runs.
    tween::Tween own;
    own = tween::To(self.getter(), self.setter(), 1.0f, 1.0f).OnUpdate([&] {
        ++selfUpdates;
        own.Kill();
    });
    tween::Tween victim;
    tween::To(later.getter(), later.setter(), 1.0f, 0.125f).OnComplete([&] {
        victim.Kill();  // made after this one: it gets no update this frame
        manager.Pause("paused-from-callback");
        for (test::Value& c : chained) tween::To(c.getter(), c.setter(), 3.0f, 0.125f);
    });
    test::Value victimValue, pausedValue;
    victim = tween::To(victimValue.getter(), victimValue.setter(), 1.0f, 1.0f);
    auto paused = tween::To(pausedValue.getter(), pausedValue.setter(), 1.0f, 1.0f)
                      .SetId("paused-from-callback");

    // Eight frames, updated in the order the tweens were made. The second tween completes in the
    // eighth and kills the victim, which comes later in that frame and so keeps its seven writes.
    // The new tweens wait for the next frame.
    Run(0.125);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_EQ(self.writes, 1) << "killed in its own callback: no further writes";
    const int victimWrites = victimValue.writes;
    EXPECT_EQ(victimWrites, 7) << "killed in frame 8 before its turn";
    const float pausedAt = pausedValue.value;
    for (const test::Value& c : chained)
        EXPECT_EQ(c.writes, 0) << "tweens made during the update start with the next";
    Run(0.125);
    for (const test::Value& c : chained) EXPECT_EQ(c.value, 3.0f);
    EXPECT_EQ(victimValue.writes, victimWrites);
    EXPECT_EQ(pausedValue.value, pausedAt);
    EXPECT_TRUE(paused.IsActive());
    EXPECT_FALSE(paused.IsPlaying());
}

TEST_F(Control, CompletingFromInsideItsOwnUpdateRunsOnCompleteOnce) {
    test::Value v;
    int completes = 0;
    tween::Tween t;
    t = tween::To(v.getter(), v.setter(), 1.0f, 1.0f)
            .OnUpdate([&] { t.Kill(true); })
            .OnComplete([&] { ++completes; });
    Run(0.25);
    EXPECT_EQ(v.value, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Control, RestartFromItsOwnUpdateAtTheEndAbortsThatEnd) {
    test::Value v;
    int steps = 0, completes = 0, restarts = 0;
    tween::Tween t;
    t = tween::To(v.getter(), v.setter(), 1.0f, 0.25f)
            .SetAutoKill(false)
            .OnUpdate([&] {
                // The counter is only touched once the value has reached 1, so the tween restarts
                // the first time it gets there and may finish the second time. This relies on
                // on-update running before the step and completion callbacks.
                if (v.value == 1.0f && restarts++ == 0) t.Restart();
            })
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
    Run(0.25);
    EXPECT_EQ(v.value, 0.0f);
    EXPECT_EQ(steps, 0) << "the end it reached was undone in on-update";
    EXPECT_EQ(completes, 0);
    Run(0.25);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(Control, KillAllFromACallbackStopsEverything) {
    test::Value a, b;
    tween::To(a.getter(), a.setter(), 1.0f, 0.25f).OnComplete([&] { manager.KillAll(); });
    tween::To(b.getter(), b.setter(), 1.0f, 1.0f);
    // Loops without end, so only the kill can stop it from writing.
    tween::NewSequence().Append(tween::To(b.getter(), b.setter(), 1.0f, 1.0f)).SetLoops(-1);
    Run(0.25);
    const int writes = b.writes;
    Run(0.5);
    EXPECT_EQ(b.writes, writes);
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST_F(Control, InstallIsOncePerEngineAndTweensNeedIt) {
    EXPECT_EQ(&tween::Install(engine), &manager);
    EXPECT_EQ(engine.Service<tween::TweenManager>(), &manager);

    // Making an engine also makes it current, so the calls below look for a manager there and not
    // in the fixture's engine. They log the problem and return inactive handles.
    engine::Engine bare;  // now the current engine, without a manager
    engine::LogCapture log;
    test::Value v;
    EXPECT_FALSE(tween::To(v.getter(), v.setter(), 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(tween::NewSequence().IsActive());
    EXPECT_TRUE(log.Contains("no TweenManager"));
}
