/*
 * Builds WAV files in memory with MakeWav, decodes them and compares the samples exactly, since
 * PCM loses nothing. Most tests change one property of a valid WavSpec; the rejected files are a
 * table in which each entry names the error text it must cause. Some tests enter through
 * DecodeAudioClip, which also tells formats apart, and others call DecodeWav directly.
 */
#include <gtest/gtest.h>

#include "WavBytes.h"
#include "engine/audio/AudioDecoder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using audio_test::Chunk;
using audio_test::MakeWav;
using audio_test::WavSpec;

// Copies the samples into a vector, so that they can be compared with WavSpec::samples by ==.
std::vector<int16_t> Samples(const AudioClip& clip) {
    return {clip.samples().begin(), clip.samples().end()};
}

TEST(WavDecoder, DecodesMonoSamplesExactly) {
    WavSpec spec;
    spec.sampleRate = 8000;
    // Includes both ends of the 16-bit range and small negative values, where a mistake in sign or
    // byte order would show.
    spec.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    const ClipDecodeResult result = DecodeAudioClip(MakeWav(spec), "Blip");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->name(), "Blip");
    EXPECT_EQ(result.clip->channels(), 1);
    EXPECT_EQ(result.clip->sampleRate(), 8000);
    EXPECT_EQ(Samples(*result.clip), spec.samples);
    // Eight samples at 8000 Hz last 0.001 s.
    EXPECT_FLOAT_EQ(result.clip->length(), 8.0f / 8000.0f);
}

TEST(WavDecoder, KeepsStereoFramesInterleaved) {
    WavSpec spec;
    spec.channels = 2;
    spec.sampleRate = 44100;
    spec.samples = {100, -100, 200, -200, 300, -300};
    const ClipDecodeResult result = DecodeAudioClip(MakeWav(spec), "Stereo");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->channels(), 2);
    // A frame holds one sample per channel, so six samples in two channels are three frames.
    EXPECT_EQ(result.clip->frameCount(), 3u);
    EXPECT_EQ(Samples(*result.clip), spec.samples);
}

TEST(WavDecoder, SkipsOtherChunksIncludingOddSizedOnes) {
    WavSpec spec;
    spec.samples = {5, 6, 7};
    // "abc" has an odd size, so Chunk adds a pad byte that its size field does not count. A
    // decoder that forgets the pad would look for "fact" one byte too early and lose its way to
    // the data.
    spec.chunksBeforeData = Chunk("LIST", "abc") + Chunk("fact", "wxyz");
    const ClipDecodeResult result = DecodeWav(MakeWav(spec), "Padded");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(Samples(*result.clip), spec.samples);
}

// With tag 0xFFFE the real encoding stands at the start of the sub-format, where MakeWav writes 1
// for PCM. Four samples in two channels give two frames.
TEST(WavDecoder, AcceptsExtensiblePcmHeader) {
    WavSpec spec;
    spec.formatTag = 0xFFFE;
    spec.channels = 2;
    spec.samples = {1, 2, 3, 4};
    const ClipDecodeResult result = DecodeWav(MakeWav(spec), "Extensible");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->frameCount(), 2u);
}

TEST(WavDecoder, CutsADataChunkThatClaimsMoreThanTheFileHolds) {
    WavSpec spec;
    spec.samples = {10, 20, 30, 40};
    std::string bytes = MakeWav(spec);
    // The data chunk still claims 8 bytes but 5 remain: two whole samples and one odd byte, which
    // must be dropped.
    bytes.resize(bytes.size() - 3);  // loses sample 40 and half of sample 30
    const ClipDecodeResult result = DecodeWav(bytes, "Cut");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(Samples(*result.clip), (std::vector<int16_t>{10, 20}));
}

struct BadFile {
    const char* label;
    // A std::string rather than a char pointer, because these files contain zero bytes.
    std::string bytes;
    // A part of the message is enough; the test searches for it.
    const char* expectedError;
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.label;
}

// Gives every spec some samples, so that a rejected file fails for the property changed and not
// for being empty.
WavSpec WithSamples(WavSpec spec) {
    spec.samples = {1, 2, 3, 4};
    return spec;
}

class WavDecoderRejects : public testing::TestWithParam<BadFile> {};

// Goes through DecodeAudioClip, so the table can also hold bytes that are not WAV at all.
TEST_P(WavDecoderRejects, WithAClearError) {
    const ClipDecodeResult result = DecodeAudioClip(GetParam().bytes, "Bad");
    EXPECT_EQ(result.clip, nullptr);
    EXPECT_NE(result.error.find(GetParam().expectedError), std::string::npos) << result.error;
}

// Literals with zero bytes need the s suffix, as a plain literal would be cut at its first zero.
// The lambdas are called on the spot to change one copy of a spec. ShortFormat declares a 4-byte
// format chunk, less than the 16 bytes the basic fields take.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, WavDecoderRejects,
    testing::Values(BadFile{"Empty", "", "empty"},
                    BadFile{"Text", "hello, this is not a sound", "not a WAV or Ogg Vorbis file"},
                    BadFile{"PngBytes", "\x89PNG\r\n\x1a\n0000000000",
                            "not a WAV or Ogg Vorbis file"},
                    BadFile{"RiffWithoutWave", "RIFF\x04\0\0\0AVI "s, "no RIFF/WAVE header"},
                    BadFile{"OnlyRiff", "RIFF", "no RIFF/WAVE header"},
                    BadFile{"NoFormat", MakeWav([] {
                                auto s = WithSamples({});
                                // Leaves the data chunk in place, so the error must come from the
                                // missing format.
                                s.withFormat = false;
                                return s;
                            }()),
                            "no format chunk"},
                    BadFile{"NoData", MakeWav([] {
                                auto s = WithSamples({});
                                s.withData = false;
                                return s;
                            }()),
                            "no data chunk"},
                    BadFile{"EmptyData", MakeWav(WavSpec{}), "holds no samples"},
                    BadFile{"EightBit", MakeWav([] {
                                auto s = WithSamples({});
                                // Changes the header alone; MakeWav still writes two bytes per
                                // sample.
                                s.bitsPerSample = 8;
                                return s;
                            }()),
                            "only 16-bit PCM"},
                    BadFile{"Float", MakeWav([] {
                                auto s = WithSamples({});
                                s.formatTag = 3;
                                // The width is not 16 bits either, yet the message must name the
                                // encoding.
                                s.bitsPerSample = 32;
                                return s;
                            }()),
                            "unsupported WAV encoding 3"},
                    BadFile{"ThreeChannels", MakeWav([] {
                                auto s = WithSamples({});
                                // Four samples do not fill whole three-channel frames, but the
                                // channel count is what must be reported.
                                s.channels = 3;
                                return s;
                            }()),
                            "channel count 3"},
                    BadFile{"ZeroRate", MakeWav([] {
                                auto s = WithSamples({});
                                // A clip's length is its frame count divided by the rate, so a
                                // rate of 0 has to be refused before a clip exists.
                                s.sampleRate = 0;
                                return s;
                            }()),
                            "sample rate is 0"},
                    BadFile{"ShortFormat", "RIFF\x10\0\0\0WAVEfmt \x04\0\0\0\x01\0\x01\0"s,
                            "format chunk is too short"}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.label; });

}  // namespace
}  // namespace engine
