// The sounds the game plays are content made by tools/sfxgen; this checks the
// committed files are there, decode, and have the shape the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "SignalProbe.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

struct GameSound {
    const char* path;
    // Both bounds are inclusive and in seconds.
    float minSeconds, maxSeconds;
};

// Makes failures show the sound's path instead of the struct's bytes, which include a pointer
// value.
void PrintTo(const GameSound& sound, std::ostream* out) {
    *out << sound.path;
}

class GameSounds : public testing::TestWithParam<GameSound> {
protected:
    // Content is read from the folder the build passes in, not from a temporary one.
    GameSounds() {
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        InstallAudio(engine, {AudioOutput::Null, false});
    }
    Engine engine;
};

TEST_P(GameSounds, LoadsAsAnAudibleMonoClipOfTheRightLength) {
    const auto clip = engine.resources().Load<AudioClip>(GetParam().path);
    ASSERT_TRUE(clip) << GetParam().path;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_GE(clip->length(), GetParam().minSeconds);
    EXPECT_LE(clip->length(), GetParam().maxSeconds);
    // The arguments 1 and 0 treat the samples as one channel, in line with the mono check above.
    EXPECT_GT(audio_test::Rms(clip->samples(), 1, 0), 2000.0);
    const auto samples = clip->samples();
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // Widening to int before negating matters, as -32768 has no positive counterpart in 16 bits. A
    // peak of 32766 passes; 32767 or more on either side counts as clipped.
    EXPECT_LT(std::max(-static_cast<int>(*low), static_cast<int>(*high)), 32767) << "clipped";
}

INSTANTIATE_TEST_SUITE_P(
    Content, GameSounds,
    testing::Values(GameSound{"Sounds/BGM", 30.0f, 40.0f}, GameSound{"Sounds/Button", 0.03f, 0.3f},
                    GameSound{"Sounds/Win", 1.0f, 4.0f}, GameSound{"Sounds/Lost", 1.0f, 4.0f},
                    GameSound{"Sounds/EnemyPunch", 0.1f, 1.0f},
                    GameSound{"Sounds/PlayerPunch", 0.1f, 1.0f},
                    GameSound{"Sounds/EnemyDie", 0.5f, 2.5f},
                    GameSound{"Sounds/PlayerMagic", 0.5f, 2.5f},
                    GameSound{"Sounds/Shoot", 0.1f, 1.0f}, GameSound{"Sounds/FDBtn", 0.1f, 1.0f},
                    GameSound{"Sounds/CarStart", 1.5f, 4.0f}),
    [](const testing::TestParamInfo<GameSound>& info) {
        // Test names may not contain a slash, so "Sounds/EnemyPunch" becomes "EnemyPunch". Without
        // a slash, npos + 1 wraps to 0 and the whole path is kept.
        std::string name = info.param.path;
        return name.substr(name.find('/') + 1);
    });

TEST(GameMusic, LoopsWithoutAJumpAtTheSeam) {
    Engine engine;
    engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
    InstallAudio(engine, {AudioOutput::Null, false});
    const auto clip = engine.resources().Load<AudioClip>("Sounds/BGM");
    ASSERT_TRUE(clip);
    const auto s = clip->samples();
    // The step from the last sample to the first must look like any other step
    // of the track, not like a cut.
    std::vector<int> steps;
    // Starts at 1 because each step looks back one sample. Neighbouring samples are neighbours in
    // time only for a mono clip.
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // Puts the 99th-percentile step in its sorted place without sorting the rest: of 1000 steps it
    // is index 990, with no larger step before it. A few sharp attacks in the music therefore do
    // not raise the limit much.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int typicalLargeStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), typicalLargeStep);
}

}  // namespace
}  // namespace engine
