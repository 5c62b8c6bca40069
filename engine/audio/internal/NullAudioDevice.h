#pragma once
// NullAudioDevice: plays to nowhere. Its players keep the same state a real
// device would show (playing, paused, position, the end of a clip that does not
// loop, looping back to the start), advanced by Update() with each frame's real
// time, so logic that watches sounds behaves as with real output. Used by
// headless runs, tests, and as the fallback when no output device opens.
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    NullAudioDevice();
    ~NullAudioDevice() override;

    std::string_view backendName() const override { return "null"; }
    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    /// Moves every playing player on by `realDeltaSeconds`.
    void Update(float realDeltaSeconds) override;

    /// Players made by this device that still exist.
    size_t playerCount() const;

protected:
    void ApplyListenerVolume() override {}

private:
    class Player;
    struct Players;  // the live players, shared with them so either side may go first
    std::shared_ptr<Players> players_;
};

}  // namespace engine
