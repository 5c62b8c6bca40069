/*
 * Fills and closes the reward notice. An UpdateContext overload sets the text, the picture and, in
 * two of the three, the pending GetAction; OnGet later takes that action, runs it and hides the
 * panel.
 */
#include "game/ui/menus/TipsPanel.h"

#include <utility>

#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/ui/rewards/RewardGrant.h"

void TipsPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("image", image);
    visitor.Field("countText", countText);
    visitor.Field("getBtn", getBtn);
    visitor.Field("sprites", sprites);
}

void TipsPanel::UpdateContext(int type, int count, std::function<void()> cellBack) {
    if (countText) countText->text = std::to_string(count);
    // Brawns pick sprites[1] and any other type sprites[0]. If the list is too short, the old
    // picture stays, but the amount and action are still set.
    const size_t entry = type == RewardGrant::kBrawns ? 1 : 0;
    if (image && entry < sprites.size()) {
        image->SetSprite(sprites[entry]);
        image->SetNativeSize();
    }
    GetAction = std::move(cellBack);
}

// Leaves GetAction untouched; the overload with cellBack builds on this one and then replaces it.
void TipsPanel::UpdateContext(const std::string& name, const std::string& icon) {
    if (countText) countText->text = name;
    if (image) image->SetSprite(icon);
}

void TipsPanel::UpdateContext(const std::string& name, const std::string& icon,
                              std::function<void()> cellBack) {
    UpdateContext(name, icon);
    GetAction = std::move(cellBack);
}

void TipsPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void TipsPanel::Init() {
    if (getBtn) getBtn->onClick.Add([this] { OnGet(); });
}

void TipsPanel::OnGet() {
    // Taken out before it runs: a second quick tap finds nothing to run.
    std::function<void()> action = std::exchange(GetAction, nullptr);
    // The action runs before the panel is hidden, so a notice it shows through this same panel is
    // closed by the next line.
    if (action) action();
    UIManager::Instance().HidePanel<TipsPanel>();
    RewardGrant::PlayButton();
}
