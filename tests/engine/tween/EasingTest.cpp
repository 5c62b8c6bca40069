/*
 * Checks the easing curves against a second, separate set of equations. kCurves pairs Ease values
 * with reference functions in double precision; the first test compares Evaluate with them inside
 * 0..1, and the second walks the same table for exact ends and clamping. The last test takes its
 * numbers from a short hand-made list, so a mistake shared by Evaluate and the table would still
 * show for the eases listed there. A new ease is covered by the first two tests only once it has a
 * row in kCurves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/tween/Easing.h"

using engine::tween::Ease;
using engine::tween::Evaluate;

namespace {
// The curves as the usual easing references write them, independently of tweeny.
constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;

// Four parabolas that meet at the value 1, at t = 1/d, 2/d and 2.5/d. Each if checks only an upper
// bound, so their order matters. At t = 0.5 the second one applies: 7.5625 * (0.5 - 1.5 / 2.75)^2
// + 0.75 = 0.765625.
double OutBounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * std::pow(t - 1.5 / d, 2) + 0.75;
    if (t < 2.5 / d) return n * std::pow(t - 2.25 / d, 2) + 0.9375;
    return n * std::pow(t - 2.625 / d, 2) + 0.984375;
}

struct Curve {
    Ease ease;
    const char* name;
    // A plain function pointer is enough: the lambdas in the table capture nothing and convert to
    // it, and OutBounce fits directly.
    double (*f)(double);
};

const Curve kCurves[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, "InOutQuad",
     [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, "InOutCubic",
     [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, "InOutQuart",
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, "OutQuint", [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, "InOutQuint",
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {Ease::InExpo, "InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, "OutExpo", [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, "InOutExpo",
     [](double t) {
         // The formula alone misses the ends: at 0 it gives 2^-10 / 2, about 0.0005.
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc, "InOutCirc",
     [](double t) {
         // The split also keeps the square root real, since 1 - 4 * t * t is negative past 0.5.
         // Both halves give 0.5 in the middle.
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, "InBack", [](double t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
    {Ease::OutBack, "OutBack",
     [](double t) { return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2); }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
         // About 2.595. At t = 0.1 the first half gives 0.04 * (3.595 * 0.2 - 2.595) / 2, about
         // -0.0375, which is the dip below 0 that the last test looks for.
         const double c = kBack * 1.525;
         return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
     }},
    {Ease::InElastic, "InElastic",
     [](double t) {
         if (t == 0 || t == 1) return t;
         return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
     }},
    {Ease::OutElastic, "OutElastic",
     [](double t) {
         if (t == 0 || t == 1) return t;
         // Equals 1 - InElastic(1 - t). At t = 1 the fading wave would still add 2^-10 * 0.5,
         // hence the early return.
         return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
     }},
    {Ease::InOutElastic, "InOutElastic",
     [](double t) {
         if (t == 0 || t == 1) return t;
         const double c = 2 * kPi / 4.5;
         // The halves meet at 0.5, where the power is 1 and the sine is -1: 1 / 2 on one side, -1
         // / 2 + 1 on the other.
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                        : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
     }},
    {Ease::InBounce, "InBounce", [](double t) { return 1 - OutBounce(1 - t); }},
    {Ease::OutBounce, "OutBounce", OutBounce},
    {Ease::InOutBounce, "InOutBounce",
     [](double t) {
         // An upside-down OutBounce at half size, then an upright one. At t = 0.25: (1 - 0.765625)
         // / 2 = 0.1171875.
         return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
     }},
};
}  // namespace

TEST(Easing, EveryCurveMatchesItsClosedForm) {
    for (const Curve& curve : kCurves)
        for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9})
            EXPECT_NEAR(Evaluate(curve.ease, static_cast<float>(t)), curve.f(t), 2e-5)
                << curve.name << " at " << t;
}

// Compares with EXPECT_EQ because a finished tween must land on its target, not near it. A bare 1
// - 2^(-10 * t) would stop at about 0.999.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const Curve& curve : kCurves) {
        EXPECT_EQ(Evaluate(curve.ease, 0.0f), 0.0f) << curve.name;
        EXPECT_EQ(Evaluate(curve.ease, 1.0f), 1.0f) << curve.name;
        // Outside 0..1 the fraction is clamped.
        EXPECT_EQ(Evaluate(curve.ease, -0.5f), 0.0f) << curve.name;
        // Without the clamp out-quad would fall back to 1 - 0.25 = 0.75 here.
        EXPECT_EQ(Evaluate(curve.ease, 1.5f), 1.0f) << curve.name;
    }
}

TEST(Easing, CurvesTheGameNamesHaveTheirKnownShape) {
    struct Point {
        Ease ease;
        float t, expected;
    };
    // Values at the middle, worked out by hand from the equations.
    const Point points[] = {
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Point& p : points) EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5) << p.t;
    // Back overshoots the ends a little, bounce never does.
    EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    // 1 - 2.70158 * 0.027 + 1.70158 * 0.09 is about 1.08.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    // Repeated float additions may step past 1 without hitting it; the exact end is covered by the
    // test above.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(Evaluate(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.0f);
    }
}
