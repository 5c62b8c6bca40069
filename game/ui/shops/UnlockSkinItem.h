#pragma once
// UnlockSkinItem: one skin of the unlock shop. Its unlock button asks the
// UnlockSkinShopPanel it sits in to unlock it (UnLock(id)), then plays the
// button sound; the unlocked button has no action.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class UnlockSkinItem final : public engine::Component {
    ENGINE_COMPONENT(UnlockSkinItem)

public:
    int id = 0;     // its position in the shop's list
    int state = 0;  // last state shown
    engine::Ref<engine::ui::Button> unlockBtn;
    engine::Ref<engine::ui::Button> unlockedBtn;

    /// Keeps `newState`; 0 shows the unlock button, 1 the unlocked one; any other
    /// value (2, the skin in use, included) changes nothing.
    void UpdateState(int newState);

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
