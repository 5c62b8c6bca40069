/*
 * Runs the nine-box draw. Init rebuilds the set of covered boxes, dwIds, from the saved settings
 * and gives the covers and pictures their state. A free draw (DrawBox) and a video draw
 * (AdDrawBox) both end in OpenRandomBox, which picks an id from dwIds, lets OnDraw pay and save
 * it, then uncovers the box.
 */
#include "game/ui/rewards/GirdPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/progress/SavedKeys.h"

namespace {

// Coins sit at even ids and brawns at odd ones. GetDrawType picks the picture by the same parity,
// so a reordered table must keep this pattern or the picture will not match the prize.
constexpr PrizeEntry kBoxes[9] = {
    {RewardGrant::kCoins, 100, "奖励100金币"},   {RewardGrant::kBrawns, 1, "奖励1体力"},
    {RewardGrant::kCoins, 200, "奖励200金币"},   {RewardGrant::kBrawns, 2, "奖励2体力"},
    {RewardGrant::kCoins, 300, "奖励300金币"},   {RewardGrant::kBrawns, 3, "奖励3体力"},
    {RewardGrant::kCoins, 400, "奖励400金币"},   {RewardGrant::kBrawns, 4, "奖励4体力"},
    {RewardGrant::kCoins, 2000, "奖励2000金币"},
};

std::string BoxKey(int id) {
    return SavedKey::Indexed(SavedKey::GirdBox, id);
}

void AllReceived() {
    AdShow::AdAlert("恭喜已领取完全部九宫格奖励!",
                    "Congratulations on receiving all the Nine Palaces rewards!");
}

}  // namespace

const PrizeEntry& GirdPanel::BoxPrize(int id) {
    // Ids outside the table are pulled to its ends: -1 gives box 0, 12 gives box 8.
    return kBoxes[std::clamp(id, 0, 8)];
}

std::string GirdPanel::GetImg(int type) const {
    const size_t entry = type == RewardGrant::kBrawns ? 1 : 0;
    return entry < sprites.size() ? sprites[entry] : "";
}

void GirdPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("closeBtn", closeBtn);
    visitor.Field("openBtn", openBtn);
    visitor.Field("freeBtn", freeBtn);
    visitor.Field("Items", Items);
    visitor.Field("imgs", imgs);
    visitor.Field("sprites", sprites);
}

void GirdPanel::Init() {
    engine::Settings& settings = engine().settings();
    for (const auto& item : Items) {
        if (!item) continue;
        const int state = settings.GetInt(BoxKey(item->id), 0);
        item->UpdateState(state);
        // Opened boxes leave the draw set here, before its size decides below which draw button
        // shows.
        if (state == 1) std::erase(dwIds, item->id);
    }
    for (const auto& img : imgs) {
        if (!img) continue;
        img->type = GetDrawType(img->id);
        img->state = settings.GetInt(BoxKey(img->id), 0);
        img->InitItem();
    }
    if (closeBtn)
        closeBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<GirdPanel>();
            RewardGrant::PlayButton();
        });
    if (openBtn) {
        openBtn->gameObject().SetActive(false);
        openBtn->onClick.Add([this] {
            AdDrawBox();
            RewardGrant::PlayButton();
        });
    }
    if (freeBtn)
        freeBtn->onClick.Add([this] {
            DrawBox();
            RewardGrant::PlayButton();
        });
    // Seven or fewer covered boxes means at least two were opened before, so only video draws
    // remain. With eight left the free button stays.
    if (dwIds.size() <= 7) {
        if (openBtn) openBtn->gameObject().SetActive(true);
        if (freeBtn) freeBtn->gameObject().SetActive(false);
    }
}

void GirdPanel::OpenRandomBox() {
    // The upper bound is exclusive: nine covered boxes give positions 0 to 8. The set must not be
    // empty, which both callers check first.
    const int position = engine().random().Range(0, static_cast<int>(dwIds.size()));
    // The id is copied out because OnDraw erases it from dwIds.
    const int id = dwIds[static_cast<size_t>(position)];
    OnDraw(id);
    for (const auto& item : Items)
        if (item && item->id == id) item->UpdateState(1);
    for (const auto& img : imgs)
        if (img && img->id == id) img->ShowImg();
}

void GirdPanel::DrawBox() {
    if (dwIds.empty()) {
        AllReceived();
        return;
    }
    drawCount += 1;
    // With a limit of 2, draws 1 and 2 open a box, and the second also swaps the free button for
    // the video one.
    if (drawCount <= drawLimitCount) OpenRandomBox();
    if (drawCount == drawLimitCount) {
        if (openBtn) openBtn->gameObject().SetActive(true);
        if (freeBtn) freeBtn->gameObject().SetActive(false);
    }
}

void GirdPanel::AdDrawBox() {
    if (dwIds.empty()) {
        AllReceived();
        return;
    }
    // The answer can come after the panel is gone, so the handler holds a Ref and checks it
    // instead of using `this`.
    engine::Ref<GirdPanel> self(this);
    RewardGrant::RequestVideo("GirdDraw", [self](bool watched) {
        if (!watched) {
            AdShow::AdAlert("进行抽奖失败!", "Failed to draw lottery!");
            return;
        }
        GirdPanel* panel = self.get();
        // Emptiness is tested again because other draws may have opened the last box while the
        // video was running.
        if (panel && !panel->dwIds.empty()) panel->OpenRandomBox();
    });
}

void GirdPanel::OnDraw(int id) {
    const PrizeEntry& prize = BoxPrize(id);
    engine::Log::Info(prize.log);
    RewardGrant::AddPrize(prize.type, prize.count);
    engine::Settings& settings = engine().settings();
    // The box is saved as opened before the notice appears, so the record does not depend on the
    // player closing it.
    settings.SetInt(BoxKey(id), 1);
    settings.Save();
    std::erase(dwIds, id);
    RewardGrant::ShowNotice(prize.type, prize.count, [] {
        RewardGrant::ChangeMenuCoins();
        RewardGrant::ChangeMenuBrawn();
    });
}

void GirdPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}
