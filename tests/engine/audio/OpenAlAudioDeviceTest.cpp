// OpenAL Soft through its "null" driver: a real OpenAL device and mixer that
// needs no sound card. Its clock is real time, so these tests wait (briefly)
// for the mixer rather than stepping frames.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/audio/internal/OpenAlAudioDevice.h"

namespace engine {
namespace {

// A silent mono clip; Clip(5.0f) has 110250 samples.
std::shared_ptr<AudioClip> Clip(float seconds) {
    return std::make_shared<AudioClip>("Clip", 22050, 1,
                                       std::vector<int16_t>(static_cast<size_t>(seconds * 22050)));
}

/// Waits up to three seconds of real time for `condition`.
bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The condition is tested before the deadline, so it runs at least once and success returns
    // without sleeping.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class OpenAlNullDriver : public testing::Test {
protected:
    static std::unique_ptr<OpenAlAudioDevice> OpenDevice() {
        // Has to come before Open, because OpenAL Soft reads this variable when it sets itself up.
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::string error;
        auto device = OpenAlAudioDevice::Open(error);
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here and a null device is returned, so each test asserts the device again before using
        // it.
        EXPECT_TRUE(device) << error;
        return device;
    }

    // Held by pointer so that a test can end the device while a player is still alive.
    std::unique_ptr<OpenAlAudioDevice> device = OpenDevice();
};

TEST_F(OpenAlNullDriver, OpensTheSilentOutput) {
    ASSERT_TRUE(device);
    EXPECT_EQ(device->backendName(), "OpenAL");
    EXPECT_EQ(device->deviceName(), "No Output");
}

TEST_F(OpenAlNullDriver, PlaysPausesResumesAndStops) {
    ASSERT_TRUE(device);
    auto player = device->CreatePlayer();
    // Far longer than the waits normally take, so the clip does not run out in the middle of the
    // test.
    player->SetClip(Clip(5.0f));
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    // The mixer runs on its own clock, so progress has to be awaited; right after Play the
    // position may still be 0.
    ASSERT_TRUE(WaitFor([&] { return player->time() > 0.05f; }));

    player->Pause();
    EXPECT_FALSE(player->isPlaying());
    const float held = player->time();
    EXPECT_GT(held, 0.0f);
    // If the pause had not taken hold, the position would move on by about 0.06 s here.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_FLOAT_EQ(player->time(), held);

    player->UnPause();
    EXPECT_TRUE(player->isPlaying());
    // Measured from the held position, as the time already played must not count as progress.
    ASSERT_TRUE(WaitFor([&] { return player->time() > held + 0.05f; }));

    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
}

// Both players start together on the same 0.1 s clip. Once the first has ended, the second must
// still be playing, with its position wrapped below the clip's length instead of growing.
TEST_F(OpenAlNullDriver, AClipThatDoesNotLoopEndsByItselfAndALoopGoesOn) {
    ASSERT_TRUE(device);
    auto once = device->CreatePlayer();
    auto looping = device->CreatePlayer();
    const auto clip = Clip(0.1f);  // both players share one buffer
    once->SetClip(clip);
    looping->SetClip(clip);
    looping->SetLoop(true);
    once->Play();
    looping->Play();
    ASSERT_TRUE(WaitFor([&] { return !once->isPlaying(); }));
    EXPECT_FLOAT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_LT(looping->time(), 0.1f);
}

// OpenAL refuses to delete a buffer that is still attached to a source, so replacing a clip has to
// detach the old buffer first. A null clip is allowed and turns Play into a call without effect.
TEST_F(OpenAlNullDriver, ReplacingAndDroppingClipsKeepsPlayersWorking) {
    ASSERT_TRUE(device);
    auto player = device->CreatePlayer();
    player->SetClip(Clip(2.0f));
    player->Play();
    player->SetClip(Clip(3.0f));  // the first clip's buffer is released while attached
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    player->SetClip(nullptr);
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    // OpenAL keeps an error until it is read, so this also catches one left behind by the steps
    // above.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenAlNullDriver, ListenerVolumeSetsTheListenerGain) {
    ASSERT_TRUE(device);
    device->SetListenerVolume(0.25f);
    // Starts at a value no clamped volume can have, so a failed read cannot pass as a result.
    ALfloat gain = -1.0f;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    device->SetListenerVolume(4.0f);
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 1.0f);
}

// After the reset the player's OpenAL objects are gone with their device. Setting a clip, playing
// and asking for the time must all still work as quiet no-ops on the surviving player.
TEST_F(OpenAlNullDriver, PlayersLeftBehindFallSilentWithTheDevice) {
    ASSERT_TRUE(device);
    auto player = device->CreatePlayer();
    player->SetClip(Clip(1.0f));
    player->Play();
    device.reset();
    EXPECT_FALSE(player->isPlaying());
    player->SetClip(Clip(1.0f));
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
}

}  // namespace
}  // namespace engine
