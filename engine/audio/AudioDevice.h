#pragma once
// AudioDevice: the sound output of a run, and the maker of players. Back ends:
// OpenAlAudioDevice (OpenAL Soft on the desktop, the browser's Web Audio through
// Emscripten's OpenAL on the web) and NullAudioDevice (no output; play time
// follows the frames, for headless runs and tests).
#include <memory>
#include <string_view>

#include "AudioPlayer.h"

namespace engine {

class AudioDevice {
public:
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    /// Short name of the back end, for logs: "OpenAL", "null".
    virtual std::string_view backendName() const = 0;
    /// A new, stopped player without a clip. Players may outlive their device
    /// (they fall silent with it).
    virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
    /// Called once per frame with the real (unscaled) frame time in seconds.
    virtual void Update(float realDeltaSeconds) = 0;

    /// The listener's volume over every player, 0..1 (clamped); 1 at start, 0 silences all.
    void SetListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

protected:
    AudioDevice() = default;
    /// Called after listenerVolume() changed.
    virtual void ApplyListenerVolume() = 0;

private:
    float listenerVolume_ = 1.0f;
};

}  // namespace engine
