/*
 * Keeps the settings in the component and mirrors them to a player that exists only between Awake
 * and OnDestroy. Setters always store the value and pass it on if there is a player; Awake passes
 * on everything set earlier. Playback calls without a player do nothing.
 */
#include "AudioSource.h"

#include "AudioService.h"
#include "internal/UnitRange.h"
#include "engine/core/Engine.h"

namespace engine {

// player_ is left out and starts null, so the copy is silent until its own Awake.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      clipPath_(other.clipPath_),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      mute_(other.mute_) {}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    if (player_) player_->SetClip(clip_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampToUnit(volume);
    if (player_) player_->SetVolume(volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (player_) player_->SetLoop(loop_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (player_) player_->SetMute(mute_);
}

void AudioSource::Play() {
    if (player_) player_->Play();
}

void AudioSource::Pause() {
    if (player_) player_->Pause();
}

void AudioSource::UnPause() {
    if (player_) player_->UnPause();
}

void AudioSource::Stop() {
    if (player_) player_->Stop();
}

bool AudioSource::isPlaying() const {
    return player_ && player_->isPlaying();
}

float AudioSource::time() const {
    return player_ ? player_->time() : 0.0f;
}

void AudioSource::VisitFields(FieldVisitor& visitor) {
    // Visits the path, not clip_, so a clip given through SetClip does not show up here.
    visitor.Field("clip", clipPath_);
    visitor.Field("volume", volume_);
    visitor.Field("loop", loop_);
    visitor.Field("mute", mute_);
    visitor.Field("playOnAwake", playOnAwake);
}

void AudioSource::Awake() {
    AudioService* audio = engine().Service<AudioService>();
    if (audio == nullptr) {
        Log::Warn("AudioSource on \"" + gameObject().name +
                  "\": audio is not installed, it stays silent");
        return;
    }
    // A clip set directly takes precedence over the path.
    if (!clip_ && !clipPath_.empty()) clip_ = engine().resources().Load<AudioClip>(clipPath_);
    player_ = audio->device().CreatePlayer();
    player_->SetClip(clip_);
    // VisitFields exposes volume_ itself, bypassing the clamp in SetVolume, so the value is
    // clamped again here.
    player_->SetVolume(ClampToUnit(volume_));
    player_->SetLoop(loop_);
    player_->SetMute(mute_);
}

void AudioSource::OnEnable() {
    // Relies on Awake having made the player; without one, Play does nothing.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    player_.reset();
}

}  // namespace engine
