#pragma once
// ZoAutomaticPollingAd: a rewarded-video button the host turns on with
// SetAutoVideoAd (seconds). A click hides it and asks for a video; once the
// result is in, the button comes back after CycleTime seconds (never with 0).
// The reward is the host's: the game grants nothing for this video.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class ZoAutomaticPollingAd final : public engine::Component {
    ENGINE_COMPONENT(ZoAutomaticPollingAd)

public:
    engine::Ref<engine::GameObject> button;  // the button shown on the timer

    /// Shows or hides the button; `time` (whole seconds, decimal) becomes CycleTime.
    /// A time that is no whole number logs an error and keeps CycleTime.
    void OnChengeShow(bool show, const std::string& time);
    /// The button's click (wired on start): hide it and request "ADShowVideo" "Get rewards
    /// directly".
    void ShowReward();

    int cycleTime() const { return CycleTime; }

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    void OnVideoResult();
    engine::Routine ShowAgainLater();

    int CycleTime = 0;  // seconds between a video's result and the button's return
};
