/*
 * Setters store the new value before calling the back end's hook; volume and mute share ApplyGain
 * because gain() combines both.
 */
#include "AudioPlayer.h"

#include "internal/UnitRange.h"

namespace engine {

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    ApplyClip();
}

void AudioPlayer::SetVolume(float volume) {
    volume_ = ClampToUnit(volume);
    ApplyGain();
}

void AudioPlayer::SetLoop(bool loop) {
    loop_ = loop;
    ApplyLoop();
}

void AudioPlayer::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

}  // namespace engine
