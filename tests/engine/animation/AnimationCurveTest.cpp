/*
 * Checks curve evaluation against values worked out by hand. A table of points runs through one
 * parameterised test, and separate tests cover keys that share a time and reading from JSON.
 * Between two keys the value is 0.5 * start + 0.5 * end at the middle, plus 0.125 * span * (out
 * tangent - in tangent).
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"

namespace engine {
namespace {

// One row of the table: the curve is built from `keys`, evaluated at `time` and compared with
// `expected`.
struct CurvePoint {
    const char* what;
    std::vector<CurveKey> keys;
    float time;
    float expected;
};

// GoogleTest finds this overload by argument lookup and prints the row's description in place of
// its raw bytes.
void PrintTo(const CurvePoint& point, std::ostream* out) {
    *out << point.what;
}

class CurvePoints : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(CurvePoints, EvaluatesHermiteBetweenKeysAndClampsOutside) {
    const CurvePoint& point = GetParam();
    const AnimationCurve curve(point.keys);
    EXPECT_NEAR(curve.Evaluate(point.time), point.expected, 1e-5f) << point.what;
}

// Keys: {time, value, inTangent, outTangent}.
const std::vector<CurveKey> kFlatEnds = {{0, 0, 0, 0}, {1, 1, 0, 0}};
const std::vector<CurveKey> kSteepStart = {{0, 0, 0, 2}, {1, 1, 0, 0}};
// The span is 2, so tangents must be multiplied by 2 to keep the curve on the line. Without that,
// time 1.5 would give 1.59375 instead of 1.5.
const std::vector<CurveKey> kLine = {{0, 0, 1, 1}, {2, 2, 1, 1}};
const std::vector<CurveKey> kJump = {{0, 10, 0, -10}, {0.5f, 0, -20, -20}, {1, -10, -10, 0}};

// The quarter point of the flat curve is 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, which a straight line,
// at 0.25, would fail.
INSTANTIATE_TEST_SUITE_P(
    Table, CurvePoints,
    ::testing::Values(CurvePoint{"no keys is zero", {}, 0.3f, 0.0f},
                      CurvePoint{"one key is constant", {{2, 7, 5, 5}}, -4.0f, 7.0f},
                      CurvePoint{"before the first key holds it", kSteepStart, -1.0f, 0.0f},
                      CurvePoint{"after the last key holds it", kSteepStart, 3.0f, 1.0f},
                      CurvePoint{"at a key", kFlatEnds, 1.0f, 1.0f},
                      CurvePoint{"flat tangents: smoothstep middle", kFlatEnds, 0.5f, 0.5f},
                      CurvePoint{"flat tangents: smoothstep quarter", kFlatEnds, 0.25f, 0.15625f},
                      CurvePoint{"out tangent 2 lifts the middle", kSteepStart, 0.5f, 0.75f},
                      CurvePoint{"unit tangents on a line stay on it", kLine, 0.5f, 0.5f},
                      CurvePoint{"span scales tangents", kLine, 1.5f, 1.5f},
                      CurvePoint{"second segment of three keys", kJump, 0.75f, -5.625f},
                      CurvePoint{"first segment of three keys", kJump, 0.25f, 5.625f},
                      CurvePoint{"keys given out of order are sorted",
                                 {{1, 1, 0, 0}, {0, 0, 0, 0}},
                                 0.5f,
                                 0.5f}));

TEST(AnimationCurve, KeysAtTheSameTimeJumpToTheLaterValue) {
    // Two keys share time 1. The segment before it ends at 1, and from exactly time 1 the later of
    // the two keys applies, so the curve steps to 5.
    const AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
    EXPECT_NEAR(curve.Evaluate(0.999f), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurve, ReadsKeysFromJsonWithDefaultTangents) {
    std::string error;
    const auto curve = AnimationCurve::FromJson(nlohmann::json::parse(R"({
        "keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]
    })"),
                                                error);
    ASSERT_TRUE(curve) << error;
    ASSERT_EQ(curve->keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve->keys()[1].inTangent, 0.0f);
    // With the omitted tangents read as 0, these keys equal kSteepStart and give the same middle.
    EXPECT_NEAR(curve->Evaluate(0.5f), 0.75f, 1e-5f);
}

TEST(AnimationCurve, JsonProblemsNameTheirPlace) {
    // The messages carry the index of the faulty key and the field name, and are compared in full.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({})", "keys: missing"},
        {R"({"keys": 3})", "keys: expected an array"},
        {R"({"keys": [{"time": 0}]})", "keys[0].value: missing"},
        {R"({"keys": [{"time": 0, "value": "high"}]})", "keys[0].value: expected a number"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text), error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

}  // namespace
}  // namespace engine
