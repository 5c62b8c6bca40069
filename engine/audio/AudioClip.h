#pragma once
// AudioClip: a sound decoded to 16-bit PCM, held whole in memory. Clips are
// shared and immutable once made; players and back ends read them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// `samples` are interleaved frames (left, right for stereo). `channels` is
    /// 1 (mono) or 2 (stereo); `sampleRate` in Hz (typically 22050 or 44100).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    /// The clip's name: the last part of its resource path ("Button" for "Sounds/Button").
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Sample frames (one sample per channel each).
    size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    /// Seconds of sound at the clip's sample rate.
    float length() const;
    std::span<const int16_t> samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

}  // namespace engine
