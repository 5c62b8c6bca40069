/*
 * Shows a message until the OK button hides it again through the panel manager, followed by the
 * button sound.
 */
#include "game/ui/menus/MsgPanel.h"

#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/ui/rewards/RewardGrant.h"

void MsgPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("message", message);
    visitor.Field("okBtm", okBtm);
}

void MsgPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void MsgPanel::Init() {
    // A layout may leave the button unset; the dialog then has no click handler of its own and
    // must be hidden by other code.
    if (okBtm)
        okBtm->onClick.Add([] {
            UIManager::Instance().HidePanel<MsgPanel>();
            RewardGrant::PlayButton();
        });
}
