#pragma once
// UnlockPanel: unlocks the next level after a rewarded video ("unLock") and
// refreshes the level list's locks; a refused video leaves it open with the
// failure notice.
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class UnlockPanel final : public BasePanel {
    ENGINE_COMPONENT(UnlockPanel)

public:
    engine::Ref<engine::ui::Button> unLockBtn;  // watch a video to unlock
    engine::Ref<engine::ui::Button> closeBtn;

    void UnLockLevel();

    /// Base fade-in, then the common placement.
    void ShowPanel() override;
    /// Base fade-out, then the home placement.
    void HidePanel(std::function<void()> callback) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
