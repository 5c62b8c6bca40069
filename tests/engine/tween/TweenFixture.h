#pragma once
// An engine with a tween manager, stepped in frames of exactly 1/64 s (a
// binary fraction, so frame sums hit 0.125, 0.25, 0.5 ... exactly).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace test {

inline constexpr double kFrame = 1.0 / 64.0;

class TweenFixture : public ::testing::Test {
protected:
    /// Runs frames of kFrame until `seconds` of real time have passed.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
    }
    double now() const { return engine.time().unscaledTime; }

    engine::Engine engine;
    engine::tween::TweenManager& manager = engine::tween::Install(engine);
};

/// A float the tweens write, with a count of writes.
struct Value {
    float value = 0.0f;
    int writes = 0;
    std::function<float()> getter() {
        return [this] { return value; };
    }
    std::function<void(float)> setter() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

}  // namespace test
