// Ogg Vorbis through stb_vorbis (its implementation is compiled in StbVorbis.c).
#include <algorithm>
#include <memory>
#include <string>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "AudioDecoder.h"

namespace engine {
namespace {

// Turns the stb_vorbis open error into text for ClipDecodeResult; codes without their own wording
// keep their number in the message.
std::string DescribeVorbisError(int code) {
    switch (code) {
        case VORBIS_outofmem:
            return "out of memory while decoding Ogg Vorbis";
        case VORBIS_feature_not_supported:
            return "the Ogg Vorbis file uses an unsupported feature (floor 0)";
        case VORBIS_unexpected_eof:
            return "the Ogg Vorbis file is truncated";
        case VORBIS_ogg_skeleton_not_supported:
            return "Ogg Skeleton streams are not supported";
        default:
            return "not a valid Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
    }
}

// Lets unique_ptr close the decoder on every return path; it is not called for a null pointer, so
// a failed open closes nothing.
struct VorbisCloser {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

}  // namespace

ClipDecodeResult DecodeOggVorbis(std::string_view fileBytes, std::string name) {
    int error = 0;
    // The decoder reads straight from fileBytes, so those bytes must stay valid until it is closed
    // at the end of this function.
    const std::unique_ptr<stb_vorbis, VorbisCloser> vorbis(
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(fileBytes.data()),
                               static_cast<int>(fileBytes.size()), &error, nullptr));
    if (!vorbis) return {nullptr, DescribeVorbisError(error)};

    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    const int channels = info.channels;
    // Checked here because the AudioClip constructor throws on other counts, while this function
    // reports failure in its result.
    if (channels != 1 && channels != 2)
        return {nullptr, "unsupported Ogg Vorbis channel count " + std::to_string(channels) +
                             " (only mono and stereo)"};

    std::vector<int16_t> samples;
    // The length comes from the last page; a damaged file may claim anything, so
    // reserve no more than a generous ratio of the compressed size.
    const size_t claimedFrames = stb_vorbis_stream_length_in_samples(vorbis.get());
    // A 1000-byte file claiming 10 million stereo frames reserves 64000 samples instead of 20
    // million. This is no limit on the clip: insert grows the vector if more is decoded.
    samples.reserve(std::min(claimedFrames * channels, fileBytes.size() * 64));
    constexpr int kChunkFrames = 4096;
    std::vector<short> chunk(static_cast<size_t>(kChunkFrames) * channels);
    for (;;) {
        // The size passed in counts shorts over all channels, but the result counts frames per
        // channel. For stereo the buffer holds 8192 shorts, and a result of 1000 frames means 2000
        // of them are filled.
        const int frames = stb_vorbis_get_samples_short_interleaved(
            vorbis.get(), channels, chunk.data(), static_cast<int>(chunk.size()));
        // Zero means no more frames; whatever was decoded before is kept.
        if (frames <= 0) break;
        samples.insert(samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<ptrdiff_t>(frames) * channels);
    }
    // A stream can open correctly and still yield nothing, which counts as a failure rather than
    // an empty clip.
    if (samples.empty()) return {nullptr, "the Ogg Vorbis file holds no samples"};
    return {std::make_shared<AudioClip>(std::move(name), static_cast<int>(info.sample_rate),
                                        channels, std::move(samples)),
            {}};
}

}  // namespace engine
