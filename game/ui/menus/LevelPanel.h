#pragma once
// LevelPanel: the level list. Ten level buttons on pages (entry k-1 of
// levelButtons is level k's button; its child 1 is its lock icon), page arrows,
// and the unlock-all offer after a rewarded video ("Levels"). Levels up to
// BrawnManager::Levels are playable; playing one spends a brawn, remembers the
// level and loads "LoadScene"; with no brawn left the stamina reward panel
// (BrawnPanel) opens instead.
//
// Buttons bound to operations: UnLocked, PagePrev, PageNext.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class LevelPanel final : public BasePanel {
    ENGINE_COMPONENT(LevelPanel)

public:
    std::vector<engine::Ref<engine::GameObject>> levelButtons;  // entry k-1: level k
    std::vector<engine::Ref<engine::GameObject>> pages;         // exactly one shown
    engine::Ref<engine::ui::Button> CloseBtn;                   // closes the list

    /// Plays level `levelID` (1..10) for one brawn, or opens BrawnPanel when there is none.
    void GetClickLevelID(int levelID);
    /// Rewarded video "Levels": every level unlocked when it was watched.
    void UnLocked();
    void PagePrev();
    void PageNext();
    /// Unlocks the buttons of levels 1..Levels (and no further than there are buttons).
    void SetUnLockingStatus();

    /// The index of the page shown.
    int PageIndex() const { return pageIndex; }

    /// Base fade-in, then the level-choice placement.
    void ShowPanel() override;
    /// Base fade-out, then the home placement.
    void HidePanel(std::function<void()> callback) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    /// Close button, every level locked, then SetUnLockingStatus; page 0.
    void Init() override;

private:
    void SetLocked(size_t index, bool locked);
    void ShowPage();

    int pageIndex = 0;
};
