#pragma once
// AudioService: the audio of a run, reachable as engine.Service<AudioService>().
// It owns the output device, the listener volume, clips loaded by resource path
// and background loads. InstallAudio sets it up: the device, the clip loader
// behind engine.resources().Load<AudioClip>("Sounds/Button"), and a system that
// moves playback on once per frame (Input phase, with the frame's real time)
// and completes background loads.
//
// Resource paths map to content files with the folder names in lower case and
// an .ogg or .wav extension: "Sounds/Button" -> sounds/Button.ogg, else sounds/Button.wav.
#include <map>
#include <memory>
#include <string>

#include "AudioClip.h"
#include "AudioDevice.h"
#include "AudioLoadQueue.h"
#include "DecodeWorker.h"

namespace engine {

class Engine;

enum class AudioOutput {
    /// The platform's sound output through OpenAL; silent (null) if no device opens.
    Device,
    /// No output: play time follows the frames (headless runs, tests).
    Null,
};

struct AudioSetup {
    AudioOutput output = AudioOutput::Device;
    /// Decode background loads on a worker thread. Builds without threads (the
    /// web edition) decode them on the main thread at the next frame instead.
    bool workerThread = true;
};

class AudioService {
public:
    AudioService(Engine& engine, std::unique_ptr<AudioDevice> device,
                 std::unique_ptr<DecodeWorker> worker);
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    AudioDevice& device() { return *device_; }

    /// The global listener volume over every player, 0..1 (clamped); 1 at start.
    void SetListenerVolume(float volume) { device_->SetListenerVolume(volume); }
    float listenerVolume() const { return device_->listenerVolume(); }

    /// The clip at `resourcePath` ("Sounds/Button"), decoded now; cached.
    /// nullptr if there is no such file or it does not decode (logged).
    std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath);
    /// The same, decoded in the background; the request completes, and `done`
    /// runs, on the main thread in a later frame. A missing or broken file
    /// completes with an error and no clip.
    std::shared_ptr<const AudioLoadRequest> LoadClipInBackground(const std::string& resourcePath,
                                                                 AudioLoadQueue::Done done = {});

    /// Once per frame (the installed system calls it): moves playback on by
    /// the frame's real time and completes finished background loads.
    void Update();

private:
    /// The content file for a resource path, or "" if none exists.
    std::string FindContentFile(const std::string& resourcePath) const;

    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    AudioLoadQueue loads_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

/// Sets up audio for `engine` (once; a second call returns the first service).
AudioService& InstallAudio(Engine& engine, const AudioSetup& setup = {});

}  // namespace engine
