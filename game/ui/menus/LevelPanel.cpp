/*
 * Runs the level list. Init locks the buttons, then SetUnLockingStatus opens as many as
 * BrawnManager reports. A click on a level goes to GetClickLevelID, which takes a brawn, leaves
 * the level number in tempLevelId and requests the loading scene. UnLocked raises the stored level
 * count after a watched video and runs SetUnLockingStatus again. The page arrows move pageIndex,
 * and ShowPage makes the page objects follow it.
 */
#include "game/ui/menus/LevelPanel.h"

#include "engine/core/Engine.h"
#include "game/host/AdShow.h"
#include "game/host/ClientIdeSystem.h"
#include "game/host/OperationButtons.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/menus/MenuButtons.h"

void LevelPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("levelButtons", levelButtons);
    visitor.Field("pages", pages);
    visitor.Field("CloseBtn", CloseBtn);
}

void LevelPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdLevelChoose();
}

void LevelPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}

void LevelPanel::Init() {
    menus::OnClick(CloseBtn, [] { UIManager::Instance().HidePanel<LevelPanel>(); });
    WireOperationButtons<LevelPanel>(*this, {{"UnLocked", &LevelPanel::UnLocked},
                                             {"PagePrev", &LevelPanel::PagePrev},
                                             {"PageNext", &LevelPanel::PageNext}});
    engine::Ref<LevelPanel> self(this);
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        SetLocked(i, true);
        if (!levelButtons[i]) continue;
        if (auto* button = levelButtons[i]->GetComponent<engine::ui::Button>()) {
            // Levels count from 1, so entry 0 plays level 1. The handler keeps its own copy of the
            // number, because the loop variable is gone by the time of a click.
            const int level = static_cast<int>(i) + 1;
            button->onClick.Add([self, level] {
                if (LevelPanel* panel = self.get()) panel->GetClickLevelID(level);
            });
        }
    }
    SetUnLockingStatus();
    // This sets the index without calling ShowPage, so the layout itself has to start with page 0
    // visible.
    pageIndex = 0;
}

void LevelPanel::SetLocked(size_t index, bool locked) {
    // An unset entry is skipped, but the index is not checked: callers must keep it below
    // levelButtons.size().
    engine::GameObject* entry = levelButtons[index].get();
    if (!entry) return;
    if (auto* button = entry->GetComponent<engine::ui::Button>()) button->interactable = !locked;
    if (engine::GameObject* lock = entry->transform().GetChild(1)) lock->SetActive(locked);
}

void LevelPanel::SetUnLockingStatus() {
    const int unlocked = BrawnManager::Instance().Levels();
    // With 3 levels unlocked, entries 0 to 2 are opened. This loop never locks a button, so a
    // lower count would not close one that is already open.
    for (size_t i = 0; i < levelButtons.size() && static_cast<int>(i) < unlocked; ++i)
        SetLocked(i, false);
}

void LevelPanel::GetClickLevelID(int levelID) {
    BrawnManager& store = BrawnManager::Instance();
    // Testing before spending keeps this method from taking the count below zero: 1 brawn starts a
    // level and leaves 0, while a click at 0 spends nothing.
    if (store.Brawns() <= 0) {
        menus::ShowPanelNamed("BrawnPanel");
        return;
    }
    store.Brawns(store.Brawns() - 1);
    store.tempLevelId = levelID;
    engine().LoadScene("LoadScene");
    menus::PlayButtonSound();
}

void LevelPanel::UnLocked() {
    engine::Ref<LevelPanel> self(this);
    ClientIdeSystem::Control("ADShowVideo", "Levels", true, [self](bool watched) {
        if (!watched) {
            AdShow::AdAlert("解锁关卡失败!", "Unlock level failed!");
            return;
        }
        // The unlock is stored whether or not the panel still exists; just the redrawing of the
        // buttons depends on it.
        BrawnManager::Instance().ToMaxLevel();
        if (LevelPanel* panel = self.get()) panel->SetUnLockingStatus();
        AdShow::AdAlert("恭喜成功解锁全部关卡!",
                        "Congratulations on successfully unlocking all levels!");
    });
}

void LevelPanel::PageNext() {
    if (pages.empty()) return;
    // Wraps past the end: with 3 pages, index 2 goes to 0.
    pageIndex = pageIndex + 1 >= static_cast<int>(pages.size()) ? 0 : pageIndex + 1;
    ShowPage();
}

void LevelPanel::PagePrev() {
    if (pages.empty()) return;
    // Wraps before the start: with 3 pages, index 0 goes to 2.
    pageIndex = pageIndex - 1 < 0 ? static_cast<int>(pages.size()) - 1 : pageIndex - 1;
    ShowPage();
}

void LevelPanel::ShowPage() {
    // Hiding all pages first means the previous index need not be known. The list must not be
    // empty here, since pageIndex is used below without a check; both arrow methods return early
    // in that case.
    for (const auto& page : pages)
        if (page) page->SetActive(false);
    if (pages[static_cast<size_t>(pageIndex)])
        pages[static_cast<size_t>(pageIndex)]->SetActive(true);
    AdShow::AdCom();
}
