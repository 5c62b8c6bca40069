/*
 * Runs the cycle of a timed video button: the host shows it, a click hides it and requests a
 * video, and the result starts the wait that shows it again.
 */
#include "game/host/ZoAutomaticPollingAd.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/host/ClientIdeSystem.h"
#include "game/host/DecimalText.h"

void ZoAutomaticPollingAd::Start() {
    if (!button) return;
    button->SetActive(false);
    if (auto* click = button->GetComponent<engine::ui::Button>()) {
        engine::Ref<ZoAutomaticPollingAd> self(this);
        click->onClick.Add([self] {
            if (self) self->ShowReward();
        });
    }
}

void ZoAutomaticPollingAd::OnChengeShow(bool show, const std::string& time) {
    if (button) button->SetActive(show);
    const std::optional<int> seconds = ParseDecimalInt(time);
    // The visibility has already changed here, so a bad time still shows or hides the button.
    if (!seconds) {
        engine::Log::Error("ZoAutomaticPollingAd: \"" + time +
                           "\" is not a whole number of seconds");
        return;
    }
    CycleTime = *seconds;
}

void ZoAutomaticPollingAd::ShowReward() {
    if (button) button->SetActive(false);
    engine::Ref<ZoAutomaticPollingAd> self(this);
    ClientIdeSystem::Control("ADShowVideo", "Get rewards directly",
                             ClientIdeSystem::BoolCallback([self](bool) {
                                 if (ZoAutomaticPollingAd* poller = self.get())
                                     poller->OnVideoResult();
                             }));
}

void ZoAutomaticPollingAd::OnVideoResult() {
    StartCoroutine(ShowAgainLater());
}

engine::Routine ZoAutomaticPollingAd::ShowAgainLater() {
    co_await engine::WaitForSeconds{static_cast<float>(CycleTime)};
    // CycleTime is read again after the wait, so a 0 that arrived meanwhile keeps the button
    // hidden; the wait under way keeps its old length.
    if (CycleTime >= 1) OnChengeShow(true, std::to_string(CycleTime));
}

void ZoAutomaticPollingAd::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("button", button);
}
