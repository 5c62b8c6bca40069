/*
 * Simulates playback by adding elapsed time to a position in each player. A player enters itself
 * in the shared list when made and leaves it when destroyed; Update walks that list and calls
 * Advance. The list is held by shared_ptr from both sides, so players can outlive the device,
 * which then stops them and makes Play do nothing.
 */
#include "engine/audio/internal/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

struct NullAudioDevice::Players {
    std::vector<Player*> live;
    bool deviceOpen = true;
};

class NullAudioDevice::Player final : public AudioPlayer {
public:
    explicit Player(std::shared_ptr<Players> players) : players_(std::move(players)) {
        players_->live.push_back(this);
    }
    ~Player() override { std::erase(players_->live, this); }

    void Play() override {
        if (!clip() || !players_->deviceOpen) return;
        state_ = State::Playing;
        position_ = 0.0;
    }
    void Pause() override {
        if (state_ == State::Playing) state_ = State::Paused;
    }
    void UnPause() override {
        if (state_ == State::Paused) state_ = State::Playing;
    }
    void Stop() override {
        state_ = State::Stopped;
        position_ = 0.0;
    }
    bool isPlaying() const override { return state_ == State::Playing; }
    float time() const override { return static_cast<float>(position_); }

    void Advance(double seconds) {
        if (state_ != State::Playing) return;
        const double length = clip()->length();
        position_ += seconds;
        if (position_ < length) return;
        // The overshoot is kept so loops stay in time: a 2 s clip at 1.9 s advanced by 0.3 s lands
        // at 0.2 s. A clip of length 0 stops instead, as fmod by 0 gives NaN.
        if (loop() && length > 0.0) {
            position_ = std::fmod(position_, length);
        } else {
            Stop();
        }
    }

protected:
    // Stopping here keeps a clip change from leaving a playing player with no clip, which Advance
    // would dereference.
    void ApplyClip() override { Stop(); }
    void ApplyGain() override {}
    void ApplyLoop() override {}

private:
    enum class State { Stopped, Playing, Paused };

    std::shared_ptr<Players> players_;
    State state_ = State::Stopped;
    double position_ = 0.0;  // seconds into the clip
};

NullAudioDevice::NullAudioDevice() : players_(std::make_shared<Players>()) {}

NullAudioDevice::~NullAudioDevice() {
    players_->deviceOpen = false;
    for (Player* player : players_->live) player->Stop();
}

std::unique_ptr<AudioPlayer> NullAudioDevice::CreatePlayer() {
    return std::make_unique<Player>(players_);
}

void NullAudioDevice::Update(float realDeltaSeconds) {
    const double seconds = std::max(0.0f, realDeltaSeconds);
    for (Player* player : players_->live) player->Advance(seconds);
}

size_t NullAudioDevice::playerCount() const {
    return players_->live.size();
}

}  // namespace engine
