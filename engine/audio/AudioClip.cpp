/*
 * Checks and stores decoded samples; the channel count is checked first because the frame
 * arithmetic divides by it.
 */
#include "AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    if (sampleRate_ <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
    // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_);
}

}  // namespace engine
