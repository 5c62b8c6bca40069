// Captures what OpenAL Soft really mixes: its "wave" driver writes the output
// to a WAV file, which we decode and measure. Each capture runs in its own
// process (audio_wave_capture), since OpenAL reads its driver settings once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SignalProbe.h"
#include "engine/audio/AudioDecoder.h"

namespace engine {
namespace {

struct Capture {
    double rms = 0.0;
    double hz = 0.0;
};

/// Runs the capture program with the given volumes and measures the middle of its output.
Capture RunCapture(const std::filesystem::path& folder, float listenerVolume, float playerVolume) {
    const std::filesystem::path output = folder / "mix.wav";
    const std::filesystem::path config = folder / "alsoft.conf";
    std::filesystem::remove(output);
    std::ofstream(config) << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 22050\n"
                          << "[wave]\nfile = " << output.string() << "\n";
    const std::string command = "ALSOFT_DRIVERS=wave ALSOFT_CONF='" + config.string() +
                                "' '" BRAWN_WAVE_CAPTURE "' " + std::to_string(listenerVolume) +
                                " " + std::to_string(playerVolume);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream in(output, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const ClipDecodeResult result = DecodeWav(bytes.str(), "mix");
    EXPECT_TRUE(result.clip) << result.error;
    if (!result.clip) return {};
    const AudioClip& mix = *result.clip;
    EXPECT_EQ(mix.channels(), 1);
    EXPECT_GT(mix.length(), 0.3f);
    // Skip the start (device warm-up) and keep 0.2 s of steady tone.
    const auto middle = mix.samples().subspan(static_cast<size_t>(mix.sampleRate() * 0.1),
                                              static_cast<size_t>(mix.sampleRate() * 0.2));
    return {audio_test::Rms(middle, 1, 0),
            audio_test::ToneFrequency(middle, 1, 0, mix.sampleRate())};
}

TEST(OpenAlWaveDriver, CapturedMixCarriesTheToneAndFollowsTheVolumes) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "audio_wave_capture";
    std::filesystem::create_directories(folder);

    const Capture full = RunCapture(folder, 1.0f, 1.0f);
    EXPECT_GT(full.rms, 3000.0);  // a half-scale sine has an RMS of about 11300
    EXPECT_NEAR(full.hz, 440.0, 5.0);

    const Capture quieter = RunCapture(folder, 0.25f, 1.0f);
    EXPECT_NEAR(quieter.rms / full.rms, 0.25, 0.05);

    const Capture halfPlayer = RunCapture(folder, 1.0f, 0.5f);
    EXPECT_NEAR(halfPlayer.rms / full.rms, 0.5, 0.07);

    const Capture silent = RunCapture(folder, 0.0f, 1.0f);
    EXPECT_LT(silent.rms, 20.0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
