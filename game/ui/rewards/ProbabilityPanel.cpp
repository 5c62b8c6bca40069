/*
 * Shows a page whose one action is to close itself with a button sound. AdShow is told of the
 * showing and the hiding, each time after the base class has handled it.
 */
#include "game/ui/rewards/ProbabilityPanel.h"

#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/ui/rewards/RewardGrant.h"

void ProbabilityPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("closeBtn", closeBtn);
}

void ProbabilityPanel::Init() {
    if (closeBtn)
        closeBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<ProbabilityPanel>();
            RewardGrant::PlayButton();
        });
}

void ProbabilityPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void ProbabilityPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}
