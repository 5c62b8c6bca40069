/*
 * Keeps the lucky draw's saved count in step with its buttons and pays the prize that was drawn. A
 * video adds draws through AddDrawCount, drawBtn starts goLuckyDraw, and GetRewardDraw turns a
 * prize id into a payout. The count lives in the settings rather than in a field, so InitDrawCount
 * must run after a change for the panel to show it.
 */
#include "game/ui/rewards/DrawPanel.h"

#include "engine/core/Engine.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/ui/menus/TipsPanel.h"
#include "game/ui/rewards/RewardGrant.h"
#include "game/ui/rewards/goLuckyDraw.h"
#include "game/progress/SavedKeys.h"

namespace {

// Prizes 0 to 3, indexed directly by id: id 1 pays 600 coins. The order must match the prize
// boxes.
constexpr PrizeEntry kPrizes[4] = {
    {RewardGrant::kBrawns, 10, ""},
    {RewardGrant::kCoins, 600, ""},
    {RewardGrant::kBrawns, 20, ""},
    {RewardGrant::kCoins, 1000, ""},
};

struct Vehicle {
    const char* name;  // shown as it is, in Chinese, whatever the language
    std::string_view key;  // saved 1 once won
};
// Prizes 4 to 7, indexed by id - 4. itemSprite follows the same order, so reordering one means
// reordering the other.
constexpr Vehicle kVehicles[4] = {
    {"运车拖车", SavedKey::ItemTrailer3},
    {"橙丰卡车", SavedKey::ItemTruck3},
    {"运载拖车", SavedKey::ItemTrailer4},
    {"食物拖车", SavedKey::ItemTrailer5},
};

}  // namespace

void DrawPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("closeBtn", closeBtn);
    visitor.Field("drawBtn", drawBtn);
    visitor.Field("getCountBtn", getCountBtn);
    visitor.Field("goLuckyDraw", goLuckyDraw);
    visitor.Field("numTxt", numTxt);
    visitor.Field("itemSprite", itemSprite);
}

void DrawPanel::Init() {
    if (closeBtn)
        closeBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<DrawPanel>();
            RewardGrant::PlayButton();
        });
    if (drawBtn)
        drawBtn->onClick.Add([this] {
            if (goLuckyDraw) goLuckyDraw->StartLuckyDraw();
            RewardGrant::PlayButton();
        });
    if (getCountBtn)
        getCountBtn->onClick.Add([this] {
            AddDrawCount();
            RewardGrant::PlayButton();
        });
    InitDrawCount();
}

int DrawPanel::GetDrawCount() {
    return engine::Engine::Current().settings().GetInt(drawCountPPName, 0);
}

void DrawPanel::InitDrawCount() {
    const int count = GetDrawCount();
    if (numTxt) numTxt->text = "X" + std::to_string(count);
    // The video button appears when no draws are left, while drawBtn stays visible but cannot be
    // pressed. With 3 draws the text is "X3", drawBtn works and getCountBtn is hidden.
    if (getCountBtn) getCountBtn->gameObject().SetActive(count <= 0);
    if (drawBtn) drawBtn->interactable = count > 0;
}

void DrawPanel::AddDrawCount() {
    engine::Ref<DrawPanel> self(this);
    // The key is copied so that the callback can credit the draws even if the panel has gone; self
    // is needed just for the redraw.
    const std::string key = drawCountPPName;
    RewardGrant::RequestVideo("GetDrawCount", [self, key](bool watched) {
        if (!watched) {
            AdShow::AdAlert("获得抽奖次数失败!", "Failed to get draw count!");
            return;
        }
        engine::Settings& settings = engine::Engine::Current().settings();
        // The count is read again when the video ends, not when it was requested, so changes made
        // in between are kept: 2 left becomes 7.
        settings.SetInt(key, settings.GetInt(key, 0) + 5);
        settings.Save();
        if (DrawPanel* panel = self.get()) panel->InitDrawCount();
        AdShow::AdAlert("成功获得5次抽奖机会!",
                        "Successfully obtained 5 chances of winning the lottery!");
    });
}

void DrawPanel::GetRewardDraw(int id) {
    if (id >= 0 && id < 4) {
        RewardGrant::Prize(kPrizes[id], [] { RewardGrant::RefreshMenu(); });
        return;
    }
    // Ids outside 0 to 7 pay nothing and keep the table index below in range.
    if (id < 0 || id >= 8) return;
    const Vehicle& vehicle = kVehicles[id - 4];
    engine::Settings& settings = engine::Engine::Current().settings();
    // The vehicle is saved before the notice opens, so the prize does not depend on the player
    // pressing collect. Winning it again just writes 1 once more.
    settings.SetInt(vehicle.key, 1);
    settings.Save();
    UIManager::Instance().ShowPanel<TipsPanel>();
    const size_t picture = static_cast<size_t>(id - 4);
    // Id 5 takes kVehicles[1] and itemSprite[1]; a missing picture passes an empty icon name. This
    // overload sets no collect action, since nothing is left to pay.
    if (TipsPanel* tips = UIManager::Instance().GetPanel<TipsPanel>())
        tips->UpdateContext(vehicle.name, picture < itemSprite.size() ? itemSprite[picture] : "");
}

void DrawPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void DrawPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}
