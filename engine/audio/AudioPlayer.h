#pragma once
// AudioPlayer: one voice playing one clip in 2D (no position, no distance
// fading, no panning). Players are made by an AudioDevice and used on the main
// thread only.
#include <memory>

#include "AudioClip.h"

namespace engine {

class AudioPlayer {
public:
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    virtual ~AudioPlayer() = default;

    /// The clip to play; changing it stops the player. nullptr plays nothing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// 0..1, clamped; 1 plays the clip as recorded. Takes effect at once, also while playing.
    void SetVolume(float volume);
    float volume() const { return volume_; }
    /// A looping player starts over at the end of the clip instead of stopping.
    void SetLoop(bool loop);
    bool loop() const { return loop_; }
    /// A muted player goes on playing, silently.
    void SetMute(bool mute);
    bool mute() const { return mute_; }

    /// Plays the clip from the beginning, also when it was playing or paused.
    /// Without a clip, nothing happens.
    virtual void Play() = 0;
    /// Holds the position; isPlaying() is false until UnPause(). Only while playing.
    virtual void Pause() = 0;
    /// Resumes a paused player where it paused; does nothing otherwise.
    virtual void UnPause() = 0;
    /// Stops and rewinds to the beginning.
    virtual void Stop() = 0;
    /// True while the clip plays: not when paused, stopped, or after a clip that does not loop has
    /// ended.
    virtual bool isPlaying() const = 0;
    /// Position in the clip in seconds, 0..clip length; 0 when stopped or ended.
    virtual float time() const = 0;

protected:
    AudioPlayer() = default;
    /// What the back end multiplies the samples by: 0 when muted, else the volume.
    float gain() const { return mute_ ? 0.0f : volume_; }
    /// Called after clip() changed; the back end stops and takes the new clip.
    virtual void ApplyClip() = 0;
    /// Called after volume() or mute() changed.
    virtual void ApplyGain() = 0;
    /// Called after loop() changed.
    virtual void ApplyLoop() = 0;

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
};

}  // namespace engine
