#pragma once
// AudioSource: a component that plays one clip in 2D through the run's
// AudioService. Settings may be made before or after the object wakes; the
// player exists from Awake on (nothing plays before). Disabling the component
// or deactivating its object stops it; enabling it again plays it when
// playOnAwake is set.
#include <memory>
#include <string>

#include "AudioClip.h"
#include "AudioPlayer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource)

public:
    AudioSource() = default;
    /// Copies the settings and the clip; the copy gets its own player when it wakes.
    AudioSource(const AudioSource& other);

    /// The clip to play; changing it stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// 0..1, clamped; 1 at start.
    void SetVolume(float volume);
    float volume() const { return volume_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }
    /// A muted source goes on playing, silently.
    void SetMute(bool mute);
    bool mute() const { return mute_; }
    /// Play when the source becomes enabled and active (true at start).
    bool playOnAwake = true;

    /// Plays the clip from the beginning. Does nothing before Awake or without a clip.
    void Play();
    /// Holds the position until UnPause.
    void Pause();
    /// Resumes after Pause; does nothing otherwise.
    void UnPause();
    /// Stops and rewinds.
    void Stop();
    bool isPlaying() const;
    /// Seconds into the clip (0 when stopped).
    float time() const;

    /// "clip" (a resource path such as "Sounds/BGM", loaded on Awake), "volume",
    /// "loop", "mute", "playOnAwake".
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string clipPath_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    std::unique_ptr<AudioPlayer> player_;  // from Awake to OnDestroy
};

}  // namespace engine
