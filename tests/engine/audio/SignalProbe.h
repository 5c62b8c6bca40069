#pragma once
// Measures decoded sound in the tests: loudness and pitch of one channel.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace audio_test {

/// Root mean square of one channel, in sample units (0..32768).
inline double Rms(std::span<const int16_t> interleaved, int channels, int channel) {
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = static_cast<size_t>(channel); i < interleaved.size();
         i += static_cast<size_t>(channels)) {
        sum += static_cast<double>(interleaved[i]) * interleaved[i];
        ++count;
    }
    return count ? std::sqrt(sum / count) : 0.0;
}

/// Pitch of a clean tone in Hz, from its upward zero crossings.
inline double ToneFrequency(std::span<const int16_t> interleaved, int channels, int channel,
                            int sampleRate) {
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = static_cast<size_t>(channel + channels); i < interleaved.size();
         i += static_cast<size_t>(channels)) {
        if (interleaved[i - static_cast<size_t>(channels)] < 0 && interleaved[i] >= 0) {
            if (crossings++ == 0) first = i;
            last = i;
        }
    }
    if (crossings < 2) return 0.0;
    const double seconds =
        static_cast<double>((last - first) / static_cast<size_t>(channels)) / sampleRate;
    return (crossings - 1) / seconds;
}

}  // namespace audio_test
