/*
 * Decodes a recorded stereo tone and checks its format, length, pitch and loudness, then feeds in
 * damaged and truncated data. Vorbis is lossy, so the sound is compared by measurements with
 * tolerances instead of sample by sample.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SignalProbe.h"
#include "engine/audio/AudioDecoder.h"

namespace engine {
namespace {

// tone_stereo.ogg: made by data/make_tone_ogg.sh (0.5 s, 22050 Hz, 440 Hz left, 660 Hz right).
std::string ReadToneFile() {
    std::ifstream in(BRAWN_AUDIO_TEST_DATA "/tone_stereo.ogg", std::ios::binary);
    std::ostringstream bytes;
    // A file that could not be opened adds no characters, so the result is an empty string, which
    // the callers' size checks catch.
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(OggVorbisDecoder, DecodesStereoToneWithBothChannelsApart) {
    const std::string bytes = ReadToneFile();
    ASSERT_FALSE(bytes.empty());
    const ClipDecodeResult result = DecodeAudioClip(bytes, "Tone");
    ASSERT_TRUE(result.clip) << result.error;
    const AudioClip& clip = *result.clip;
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.sampleRate(), 22050);
    EXPECT_NEAR(clip.length(), 0.5f, 0.01f);
    // Each channel has a different pitch, so swapped or mixed channels would miss the 5 Hz
    // tolerance.
    EXPECT_NEAR(audio_test::ToneFrequency(clip.samples(), 2, 0, 22050), 440.0, 5.0);
    EXPECT_NEAR(audio_test::ToneFrequency(clip.samples(), 2, 1, 22050), 660.0, 5.0);
    // Written at half scale: a sine of amplitude 16000 has an RMS near 11300.
    EXPECT_NEAR(audio_test::Rms(clip.samples(), 2, 0), 11314.0, 600.0);
}

TEST(OggVorbisDecoder, RejectsADamagedStream) {
    std::string bytes = ReadToneFile();
    // Keeps the loop below within the string.
    ASSERT_GT(bytes.size(), 200u);
    // The first 40 bytes stay intact, including the "OggS" mark at the start. XOR with a nonzero
    // value changes every byte it touches.
    for (size_t i = 40; i < 200; ++i)
        bytes[i] = static_cast<char>(0x5A ^ bytes[i]);  // ruins the headers
    const ClipDecodeResult result = DecodeAudioClip(bytes, "Broken");
    EXPECT_EQ(result.clip, nullptr);
    EXPECT_NE(result.error.find("Ogg Vorbis"), std::string::npos) << result.error;
}

// Four bytes are enough to look like Ogg but hold no page, so decoding must end in an error
// message.
TEST(OggVorbisDecoder, RejectsACapturePatternWithNothingBehindIt) {
    const ClipDecodeResult result = DecodeAudioClip("OggS", "Stub");
    EXPECT_EQ(result.clip, nullptr);
    EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace engine
