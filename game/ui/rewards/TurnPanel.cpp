/*
 * Spins the prize wheel and pays out what it lands on. A coin spin pays first and then calls
 * PlayDraw; a watched video starts a coroutine that calls PlayDraw five times. PlayDraw picks the
 * segment before the wheel moves, so the animation only shows a result already decided. `Drawflag`
 * links the parts: it is false during a spin, turns true when the prize callback runs, and lets
 * the coroutine go on. It must be false when PlayDraw begins, because that value is what locks the
 * buttons.
 */
#include "game/ui/rewards/TurnPanel.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/progress/BrawnManager.h"
#include "game/ui/rewards/RewardGrant.h"

namespace tween = engine::tween;

void TurnPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("turnTable", turnTable);
    visitor.Field("adDrawBtn", adDrawBtn);
    visitor.Field("coinDrawBtn", coinDrawBtn);
    visitor.Field("closeBtn", closeBtn);
    visitor.Field("proBtn", proBtn);
    visitor.Field("price", price);
    visitor.Field("drawPrice", drawPrice);
}

namespace {
constexpr PrizeEntry kSegments[8] = {
    {RewardGrant::kCoins, 100, "奖励100金币"}, {RewardGrant::kBrawns, 1, "奖励1体力"},
    {RewardGrant::kCoins, 200, "奖励200金币"}, {RewardGrant::kBrawns, 2, "奖励2体力"},
    {RewardGrant::kCoins, 300, "奖励300金币"}, {RewardGrant::kBrawns, 3, "奖励3体力"},
    {RewardGrant::kCoins, 400, "奖励400金币"}, {RewardGrant::kBrawns, 4, "奖励4体力"},
};
}  // namespace

// Segments count from 1 and the table from 0, so segment 4 reads entry 3, 2 brawns. A number
// outside 1 to 8 falls back to segment 1, 100 coins. The returned reference points into a static
// table and stays valid.
const PrizeEntry& TurnPanel::SegmentPrize(int segment) {
    return kSegments[(segment >= 1 && segment <= 8 ? segment : 1) - 1];
}

void TurnPanel::Init() {
    if (price) price->text = "X" + std::to_string(drawPrice);
    if (adDrawBtn)
        adDrawBtn->onClick.Add([this] {
            AdPlayTurn();
            RewardGrant::PlayButton();
        });
    if (coinDrawBtn)
        coinDrawBtn->onClick.Add([this] {
            PlayTurn();
            RewardGrant::PlayButton();
        });
    if (closeBtn)
        closeBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<TurnPanel>();
            RewardGrant::PlayButton();
        });
    if (proBtn)
        proBtn->onClick.Add([] {
            UIManager::Instance().ShowPanel("ProbabilityPanel");
            RewardGrant::PlayButton();
        });
}

// A balance equal to the price is enough. The coins are taken before the wheel starts, and
// `isFiveDraw` is cleared so that the prize callback treats this as a single spin.
void TurnPanel::PlayTurn() {
    BrawnManager& store = BrawnManager::Instance();
    if (store.Coins() < drawPrice) {
        UIManager::Instance().ShowPanel("GetCoinsPanel");
        return;
    }
    store.DelCoins(drawPrice);
    RewardGrant::ChangeMenuCoins();
    isFiveDraw = false;
    PlayDraw();
}

void TurnPanel::AdPlayTurn() {
    engine::Ref<TurnPanel> self(this);
    RewardGrant::RequestVideo("Draws", [self](bool watched) {
        if (!watched) {
            AdShow::AdAlert("抽奖失败!", "Lottery failed!");
            return;
        }
        TurnPanel* panel = self.get();
        // If the panel has gone by the time the video ends, no spins are started.
        if (!panel) return;
        panel->isFiveDraw = true;
        panel->StartCoroutine(panel->PlayFiveDraw());
    });
}

void TurnPanel::SetButtonsInteractable(bool interactable) {
    for (auto* button : {adDrawBtn.get(), coinDrawBtn.get(), closeBtn.get()})
        if (button) button->interactable = interactable;
}

void TurnPanel::PlayDraw() {
    SetButtonsInteractable(Drawflag);
    // Stops a sequence left from an earlier spin, so that two rotations never turn the wheel at
    // once.
    if (sequence) {
        sequence.Kill();
        sequence = {};
    }
    engine::Random& random = engine().random();
    // The upper bound is excluded: 4 or 5 full turns, and segments 1 to 7.
    const int turns = random.Range(4, 6);
    dwId = random.Range(1, 8);
    if (!turnTable) return;
    // Brings the start angle into 0 to 360, since fmod keeps the sign: -90 becomes 270.
    float z0 = std::fmod(turnTable->transform().localEulerAngles().z, 360.0f);
    if (z0 < 0.0f) z0 += 360.0f;
    // Cancels the start angle and adds whole turns, so the wheel ends at the segment's rest angle
    // wherever it began. With 4 turns, segment 3 (rest 90) and a start of 45, this is -(1440 + 360
    // - 90 + 45) = -1755; 45 - 1755 = -1710, which equals 90 after adding five turns.
    const float degrees = -(360.0f * static_cast<float>(turns) + 360.0f - RestAngle(dwId) + z0);
    engine::Ref<TurnPanel> self(this);
    sequence = tween::NewSequence(this);
    sequence
        .Append(tween::RotateBy(turnTable.get(), {0.0f, 0.0f, 1.0f}, degrees, 4.0f,
                                engine::Space::World))
        .SetEase(tween::Ease::InOutCubic)
        .OnUpdate([self] {
            if (TurnPanel* panel = self.get()) panel->OnTurnUpdate();
        })
        .OnComplete([self] {
            if (TurnPanel* panel = self.get()) panel->OnTurnFinished();
        });
}

void TurnPanel::OnTurnUpdate() {
    Drawflag = false;
}

void TurnPanel::OnTurnFinished() {
    engine::Log::Info("奖牌ID:" + std::to_string(dwId));
    engine::Ref<TurnPanel> self(this);
    // The flag first turns true and the buttons unlock. A single spin then resets it, so the next
    // PlayDraw locks again; in a five-spin run it stays true to release the waiting coroutine.
    RewardGrant::Prize(SegmentPrize(dwId), [self] {
        if (TurnPanel* panel = self.get()) {
            panel->Drawflag = true;
            panel->SetButtonsInteractable(true);
            if (!panel->isFiveDraw) panel->Drawflag = false;
        }
        RewardGrant::RefreshMenu();
    });
}

// Each round clears the flag before PlayDraw, both to lock the buttons and to make the wait last
// until this round's prize callback. The final reset leaves the flag ready for a later coin spin.
engine::Routine TurnPanel::PlayFiveDraw() {
    for (int remaining = 5; remaining > 0; --remaining) {
        Drawflag = false;
        PlayDraw();
        co_await engine::WaitUntil{[this] { return Drawflag; }};
    }
    engine::Log::Info("结束抽奖");
    Drawflag = false;
}

void TurnPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void TurnPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}
