#pragma once
// OpenAlAudioDevice: output through OpenAL. The same code serves OpenAL Soft on
// the desktop (libopenal) and Emscripten's OpenAL over Web Audio in the browser.
//   Implements: clips as one OpenAL buffer each (shared by the players of that
//   clip), players as OpenAL sources relative to the listener (2D), the
//   listener's gain as the listener volume.
//   Lacks: streaming (clips are decoded whole), 3D positions.
// One OpenAL device is open at a time in a process (OpenAL has one current
// context). Without a sound card, OpenAL Soft's "null" driver (environment
// ALSOFT_DRIVERS=null) opens and plays silently; its "wave" driver writes the
// mix to a file named in its configuration.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenAlAudioDevice final : public AudioDevice {
public:
    /// Opens the default output device, or returns nullptr and sets `error`.
    static std::unique_ptr<OpenAlAudioDevice> Open(std::string& error);
    ~OpenAlAudioDevice() override;

    std::string_view backendName() const override { return "OpenAL"; }
    /// The output device's name as OpenAL reports it (OpenAL Soft's null driver: "No Output").
    const std::string& deviceName() const { return deviceName_; }
    /// A player on a new OpenAL source. When OpenAL has no source left, the
    /// player stays silent and never reports playing (and a warning is logged).
    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    /// OpenAL mixes on its own; nothing to do per frame.
    void Update(float) override {}

protected:
    void ApplyListenerVolume() override;

private:
    class Player;
    struct Context;  // the device, its context and the clip buffers; players share it
    OpenAlAudioDevice(std::shared_ptr<Context> context, std::string deviceName);

    std::shared_ptr<Context> context_;
    std::string deviceName_;
};

}  // namespace engine
