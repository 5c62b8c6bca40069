/*
 * Plays sequences frame by frame and checks what their items do to a scale, to plain values and to
 * a list of events. Items are laid out on one timeline first; the frames then move a play position
 * along it, which starts and ends nested tweens and fires callbacks on the way. Expected numbers
 * rest on two defaults: a nested tween eases out-quad, while a sequence without SetEase runs its
 * time linearly. Building has to be finished before the first frame that plays the sequence, as
 * the last test shows.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"

namespace tween = engine::tween;
using tween::Ease;
using tween::LoopType;

namespace {
class Sequences : public test::TweenFixture {
protected:
    // Initialised after the TweenFixture base, so the inherited engine already exists here.
    engine::GameObject* form = engine.CreateGameObject("form");
    float scale() const { return form->transform().localScale.x; }
};
}  // namespace

TEST_F(Sequences, PanelPopScalesUpDownAndSettlesOnUnscaledTime) {
    engine.time().timeScale = 0.0f;  // a paused game: the pop still plays
    int done = 0;
    auto pop = tween::NewSequence().SetUpdate(true).OnComplete([&] { ++done; });
    // Each Append starts where the previous item ends: 0 to 0.1 s, 0.1 to 0.22 s, 0.22 to 0.32 s.
    pop.Append(tween::Scale(form, 1.5f, 0.1f))
        .Append(tween::Scale(form, 0.8f, 0.12f))
        .Append(tween::Scale(form, 1.0f, 0.1f));
    EXPECT_FLOAT_EQ(pop.Duration(), 0.32f);
    EXPECT_EQ(manager.ActiveCount(), 1u) << "the scale tweens belong to the sequence";

    struct Sample {
        int frame;  // frames of 0.01 s
        float scale;
    };
    // Frame 16 is 0.06 s into the 0.12 s second tween, so half way: 1.5 - 0.7 * 0.75 = 0.975.
    // Frames 10, 22 and 32 are the ends of the three tweens.
    const Sample samples[] = {
        {5, 1.375f},  // half way to 1.5 with the default out-quad: 1 + 0.5 * 0.75
        {10, 1.5f},  {16, 1.5f - 0.7f * 0.75f},  // half way down, starting from 1.5
        {22, 0.8f},  {32, 1.0f},
    };
    // Carries over from sample to sample, so going from frame 10 to 16 runs six more frames rather
    // than sixteen.
    int frame = 0;
    for (const Sample& s : samples) {
        for (; frame < s.frame; ++frame) engine.RunFrame(0.01);
        EXPECT_NEAR(scale(), s.scale, 1e-5) << "frame " << s.frame;
        // Completion must come on frame 32 itself: 0 at frame 22, and exactly 1 at the end.
        EXPECT_EQ(done, s.frame == 32 ? 1 : 0) << "frame " << s.frame;
    }
    EXPECT_FALSE(pop.IsActive());
    EXPECT_EQ(form->transform().localScale, glm::vec3(1.0f));
}

TEST_F(Sequences, ATweenTakesItsStartValueWhenReachedEvenInsideAFrame) {
    tween::NewSequence()
        .Append(tween::Scale(form, 1.5f, 0.1f))
        .Append(tween::Scale(form, 0.8f, 0.12f));
    // Had the second tween read its start value at the beginning of the frame, it would have
    // started from 1.0 and stood at 1 - 0.2 * 0.75 = 0.85 instead of 0.975.
    engine.RunFrame(0.16);  // the first tween ends 0.06 s before this frame does
    EXPECT_NEAR(scale(), 1.5f - 0.7f * 0.75f, 1e-5)
        << "the second started from 1.5, half way with out-quad";
}

TEST_F(Sequences, AppendJoinInsertIntervalAndCallbackPlaceItemsOnTheTimeline) {
    std::vector<std::string> events;
    // Makes a callback that records its name and the frame it ran in. The name is captured by
    // value because the callback runs long after note has returned; events is captured by
    // reference and outlives the frames run here.
    auto note = [&](const std::string& what) {
        return [&events, what, this] {
            events.push_back(what + "@" + std::to_string(static_cast<int>(now() * 64)));
        };
    };
    test::Value a, b, c;
    auto sequence = tween::NewSequence();
    // Join gives b the start of a, 0 s. Insert puts c at 0.125 s whatever came before, so it ends
    // at 0.625 s, later than a. The interval is added after that latest end, which puts the
    // callback at 0.625 + 0.125 = 0.75 s, frame 48.
    sequence.Append(tween::To(a.getter(), a.setter(), 1.0f, 0.5f).OnComplete(note("a")))
        .Join(tween::To(b.getter(), b.setter(), 1.0f, 0.25f).OnComplete(note("b")))
        .Insert(0.125f, tween::To(c.getter(), c.setter(), 1.0f, 0.5f).OnComplete(note("c")))
        .AppendInterval(0.125f)
        .AppendCallback(note("callback"))
        .OnComplete(note("sequence"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);

    Run(0.0625);
    EXPECT_GT(a.writes, 0);
    EXPECT_GT(b.writes, 0) << "joined: starts with a";
    EXPECT_EQ(c.writes, 0) << "inserted at 0.125 s";
    // Runs past the end at 0.75 s. Callback and sequence share frame 48, and the item on the
    // timeline has to come first.
    Run(1.0);
    // In 1/64 s frames: b ends at 16, a at 32, c at 40, the callback after the interval at 48.
    EXPECT_EQ(events,
              (std::vector<std::string>{"b@16", "a@32", "c@40", "callback@48", "sequence@48"}));
}

TEST_F(Sequences, TheSequenceEaseBendsTimeAndNestedEasesApplyOnTop) {
    // As a prize wheel turns: the sequence eases in-out-cubic, the tween in it keeps out-quad.
    test::Value linear, outQuad;
    // The linear tween shows the bent time by itself; the second sequence adds the tween's own
    // ease to it.
    tween::NewSequence()
        .SetEase(Ease::InOutCubic)
        .Append(tween::To(linear.getter(), linear.setter(), 1.0f, 1.0f).SetEase(Ease::Linear));
    tween::NewSequence()
        .SetEase(Ease::InOutCubic)
        .Append(tween::To(outQuad.getter(), outQuad.setter(), 1.0f, 1.0f));
    Run(0.25);
    const float bent = tween::Evaluate(Ease::InOutCubic, 0.25f);  // 0.0625
    EXPECT_NEAR(linear.value, bent, 1e-6);
    // Eases are chained, the sequence's first: 0.25 becomes 0.0625, and out-quad turns that into 1
    // - 0.9375^2, about 0.121.
    EXPECT_NEAR(outQuad.value, tween::Evaluate(Ease::OutQuad, bent), 1e-6);
    Run(0.75);
    EXPECT_EQ(linear.value, 1.0f);
    EXPECT_EQ(outQuad.value, 1.0f);
}

TEST_F(Sequences, YoyoForeverPulsesBetweenTheStartAndTheTarget) {
    // A button pulse: one linear scale tween to 1.15, back and forth, on real time.
    engine.time().timeScale = 0.0f;
    auto pulse = tween::NewSequence()
                     .Append(tween::Scale(form, 1.15f, 0.25f).SetEase(Ease::Linear))
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetUpdate(true)
                     .SetId("btnAnime");
    // Each loop takes 0.25 s. 0.5625 s is a quarter into the third loop, going up: 1 + 0.15 * 0.25
    // = 1.0375. 30.25 s is the end of loop 121, an odd one, so the scale is at the top.
    const std::pair<double, float> samples[] = {
        {0.125, 1.075f}, {0.25, 1.15f},     {0.375, 1.075f},
        {0.5, 1.0f},     {0.5625, 1.0375f}, {30.25, 1.15f},
    };
    for (const auto& [at, expected] : samples) {
        // Sample times count from the start, so only the part not yet played is run.
        Run(at - now());
        EXPECT_NEAR(scale(), expected, 1e-5) << "at " << at;
    }
    EXPECT_TRUE(pulse.IsPlaying());
}

TEST_F(Sequences, RestartLoopsRewindTheNestedTweensAndCallEachCallbackOncePerLoop) {
    test::Value v;
    int started = 0, ended = 0;
    auto sequence =
        tween::NewSequence()
            .AppendCallback([&] { ++started; })
            .Append(tween::To(v.getter(), v.setter(), 1.0f, 0.25f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++ended; })
            .SetLoops(3);
    // Frames of 0.1 s, so that loop ends fall inside frames.
    engine.RunFrame(0.1);
    EXPECT_EQ(started, 1);
    // 0.1 s of a 0.25 s loop, linear.
    EXPECT_FLOAT_EQ(v.value, 0.4f);
    engine.RunFrame(0.1);
    engine.RunFrame(0.1);  // 0.3 s: 0.05 s into the second loop
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(v.value, 0.2f, 1e-5) << "rewound to 0 and playing again";
    // One long frame that finishes the second loop and plays the whole third: started goes from 2
    // to 3, ended from 1 to 3.
    engine.RunFrame(1.0);
    EXPECT_EQ(started, 3);
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(v.value, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, YoyoLoopsCallCallbacksOnTheWayBackToo) {
    std::vector<int> calls;
    test::Value v;
    // One pass lasts 0.5 s with the callback in its middle. Played there and back, the callback is
    // crossed at 0.25 s and again at 0.75 s.
    tween::NewSequence()
        .Append(tween::To(v.getter(), v.setter(), 1.0f, 0.25f))
        .AppendCallback([&] { calls.push_back(1); })
        .Append(tween::To(v.getter(), v.setter(), 2.0f, 0.25f))
        .SetLoops(2, LoopType::Yoyo);
    Run(0.375);
    EXPECT_EQ(calls.size(), 1u);
    Run(0.5);  // 0.875: on the way back, past the callback at 0.25 of the timeline
    EXPECT_EQ(calls.size(), 2u);
    Run(1.0);
    EXPECT_EQ(calls.size(), 2u);
    // Going back, the second tween returns from 2 to 1 and the first from 1 to 0, each to the
    // start value it took on the way out.
    EXPECT_EQ(v.value, 0.0f) << "the way back ends on the first tween's start value";
}

TEST_F(Sequences, NestedTweensAreOwnedByTheSequence) {
    test::Value v;
    int nestedDone = 0;
    auto nested = tween::To(v.getter(), v.setter(), 1.0f, 0.5f).OnComplete([&] { ++nestedDone; });
    // The trailing interval keeps the sequence playing until 1 s, so that the state of the nested
    // tween can be checked after its own end at 0.5 s.
    auto sequence = tween::NewSequence().Append(nested).AppendInterval(0.5f);
    engine::LogCapture log;
    nested.Pause();  // controls of a nested tween belong to its sequence
    EXPECT_TRUE(log.Contains("Pause of a tween inside a sequence ignored"));
    Run(0.5);
    EXPECT_EQ(v.value, 1.0f);
    EXPECT_EQ(nestedDone, 1) << "a nested tween's on-complete runs when it ends";
    EXPECT_TRUE(nested.IsActive()) << "kept by the sequence, which is still playing";
    EXPECT_TRUE(nested.IsComplete());
    sequence.Kill();
    // The check comes a frame after Kill, so the test does not demand that the nested tween is
    // gone at once.
    Run(test::kFrame);
    EXPECT_FALSE(nested.IsActive()) << "gone with its sequence";
}

TEST_F(Sequences, RefusesItemsThatCannotJoin) {
    engine::LogCapture log;
    test::Value v;
    auto running = tween::To(v.getter(), v.setter(), 1.0f, 1.0f);
    auto started = tween::NewSequence().AppendInterval(1.0f);
    // This frame starts both running and started. The next sequence is made after it, so that one
    // can still be built and its refusals are due to the items alone.
    Run(test::kFrame);

    auto sequence = tween::NewSequence();
    sequence.Append(running);                                       // has started
    sequence.Append(tween::Tween());                                // inactive
    sequence.Append(sequence);                                      // itself
    started.Append(tween::To(v.getter(), v.setter(), 1.0f, 1.0f));  // the sequence has started
    EXPECT_EQ(sequence.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(started.Duration(), 1.0f);
    // The first three refusals only; the fourth has its own message, checked next.
    EXPECT_EQ(log.Count("cannot join"), 3);
    EXPECT_TRUE(log.Contains("cannot change after it started"));
    EXPECT_TRUE(running.IsPlaying()) << "a refused tween plays on by itself";
}
