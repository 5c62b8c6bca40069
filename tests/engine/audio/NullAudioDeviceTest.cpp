/*
 * Checks the rules of playback on the null device alone, with no engine: a test sets a clip on a
 * player, calls Play and then advances the device by fixed steps. Position is the sum of those
 * steps, so the expected times are frame counts divided by 60. Separate tests cover volume limits,
 * the count of live players and players that outlive their device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/internal/NullAudioDevice.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A silent clip of `seconds` at 1000 Hz.
std::shared_ptr<AudioClip> SilentClip(float seconds) {
    // The vector is filled with zeros, one per millisecond, so SilentClip(1.0f) holds 1000
    // samples.
    return std::make_shared<AudioClip>("Silence", 1000, 1,
                                       std::vector<int16_t>(static_cast<size_t>(seconds * 1000)));
}

class NullPlayback : public testing::Test {
protected:
    void RunFrames(int frames) {
        // Players have no update of their own here; the device moves them on.
        for (int i = 0; i < frames; ++i) device.Update(kFrame);
    }

    // Must stay above player, whose initializer calls CreatePlayer on it.
    NullAudioDevice device;
    std::unique_ptr<AudioPlayer> player = device.CreatePlayer();
    std::shared_ptr<AudioClip> oneSecond = SilentClip(1.0f);
};

// Checks both sides of the end: 59 frames are 0.983 s and still playing, 61 are 1.017 s and
// finished. Frame 60 is not checked because summed float steps may land on either side of 1.0. A
// finished player reports time 0, not the clip's length.
TEST_F(NullPlayback, TimeFollowsTheFramesUntilAClipThatDoesNotLoopEnds) {
    player->SetClip(oneSecond);
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
    RunFrames(30);
    EXPECT_NEAR(player->time(), 0.5f, 1e-4f);
    EXPECT_TRUE(player->isPlaying());
    RunFrames(29);
    EXPECT_TRUE(player->isPlaying());
    RunFrames(2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
}

TEST_F(NullPlayback, ALoopingClipWrapsAroundAndKeepsPlaying) {
    player->SetClip(oneSecond);
    player->SetLoop(true);
    player->Play();
    RunFrames(150);  // 2.5 s
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.5f, 1e-3f);
}

// After 90 frames the player is 0.5 s into its second pass. Turning loop off must not end it at
// once, though more than one clip length has been played: 25 more frames reach 0.917 s of that
// pass, and the next 10 cross its end.
TEST_F(NullPlayback, TurningLoopOffLetsTheCurrentPassEnd) {
    player->SetClip(oneSecond);
    player->SetLoop(true);
    player->Play();
    RunFrames(90);
    player->SetLoop(false);
    RunFrames(25);
    EXPECT_TRUE(player->isPlaying());
    RunFrames(10);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(NullPlayback, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
    player->SetClip(oneSecond);
    player->Play();
    // 18 frames are 0.3 s, and the 12 after UnPause bring it to 0.5 s.
    RunFrames(18);
    player->Pause();
    EXPECT_FALSE(player->isPlaying());
    RunFrames(120);  // longer than the clip: a paused clip never ends
    EXPECT_NEAR(player->time(), 0.3f, 1e-4f);
    player->UnPause();
    EXPECT_TRUE(player->isPlaying());
    RunFrames(12);
    EXPECT_NEAR(player->time(), 0.5f, 1e-4f);
}

// UnPause resumes a paused player and nothing else; it must not act as a second Play, even with a
// clip set.
TEST_F(NullPlayback, UnPauseDoesNotStartAPlayerThatWasNotPaused) {
    player->SetClip(oneSecond);
    player->UnPause();
    EXPECT_FALSE(player->isPlaying());
    player->Pause();  // pausing a stopped player leaves it stopped
    player->UnPause();
    EXPECT_FALSE(player->isPlaying());
}

// Play restarts rather than resumes. From Stop, 6 frames give 0.1 s, and from Pause the position
// falls back to 0, which is what sets Play apart from UnPause.
TEST_F(NullPlayback, StopRewindsAndPlayStartsOver) {
    player->SetClip(oneSecond);
    player->Play();
    RunFrames(30);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
    player->Play();
    RunFrames(6);
    EXPECT_NEAR(player->time(), 0.1f, 1e-4f);
    player->Pause();
    player->Play();  // from paused: from the start again
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
}

TEST_F(NullPlayback, PlayWithoutAClipDoesNothing) {
    player->Play();
    RunFrames(1);
    EXPECT_FALSE(player->isPlaying());
}

// The old position of 10 frames would mean nothing in the new clip, so the player stops and
// rewinds; Play is needed to hear the new one.
TEST_F(NullPlayback, ChangingTheClipStopsThePlayer) {
    player->SetClip(oneSecond);
    player->Play();
    RunFrames(10);
    player->SetClip(SilentClip(2.0f));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
}

// Mute affects loudness, not time, so unmuting later would join the clip where it would have been.
TEST_F(NullPlayback, MutedPlayerStillAdvances) {
    player->SetClip(oneSecond);
    player->SetMute(true);
    player->Play();
    RunFrames(30);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.5f, 1e-4f);
}

struct VolumeCase {
    float requested;
    float kept;
};

// Shows a failing case as, for example, "1.7 -> 1".
void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << c.requested << " -> " << c.kept;
}

// Adds nothing to the base class; it gives the parameterized test its suite.
class VolumeClamp : public testing::TestWithParam<VolumeCase> {};

// Sends the same request to a player and to the listener, so both have to follow one clamping
// rule.
TEST_P(VolumeClamp, PlayerAndListenerKeepVolumesInZeroToOne) {
    NullAudioDevice device;
    auto player = device.CreatePlayer();
    player->SetVolume(GetParam().requested);
    device.SetListenerVolume(GetParam().requested);
    EXPECT_FLOAT_EQ(player->volume(), GetParam().kept);
    EXPECT_FLOAT_EQ(device.listenerVolume(), GetParam().kept);
}

// NaN needs its own case because comparisons with it are false, so a clamp made of plain
// comparisons can let it through; it must become 0. Infinity ends at 1 like other large values.
INSTANTIATE_TEST_SUITE_P(Volumes, VolumeClamp,
                         testing::Values(VolumeCase{0.5f, 0.5f}, VolumeCase{1.7f, 1.0f},
                                         VolumeCase{-0.2f, 0.0f}, VolumeCase{0.0f, 0.0f},
                                         VolumeCase{1.0f, 1.0f},
                                         VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                         VolumeCase{std::numeric_limits<float>::infinity(), 1.0f}));

TEST(NullAudioDevice, StartsWithFullListenerVolume) {
    NullAudioDevice device;
    EXPECT_FLOAT_EQ(device.listenerVolume(), 1.0f);
}

TEST(NullAudioDevice, CountsOnlyLivePlayers) {
    NullAudioDevice device;
    auto first = device.CreatePlayer();
    auto second = device.CreatePlayer();
    EXPECT_EQ(device.playerCount(), 2u);
    // Releasing the pointer is all it takes to leave the count.
    first.reset();
    EXPECT_EQ(device.playerCount(), 1u);
}

// The device is held by pointer so that it can end before its player. The player must notice this,
// stop, and treat a later Play as a call without effect.
TEST(NullAudioDevice, PlayersLeftBehindFallSilent) {
    auto device = std::make_unique<NullAudioDevice>();
    auto player = device->CreatePlayer();
    player->SetClip(SilentClip(1.0f));
    player->Play();
    device.reset();
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace engine
