/*
 * Runs the two-step lucky bag rain while game time stands still. An opening form comes first;
 * either start button swaps it for the rain form, and OnBtnClick then counts hits until btnMax is
 * reached. That requests a video, clears the rain and closes the panel, and the reward is paid
 * later from the video's callback. HidePanel sets the time scale back to 1, so closing must go
 * through it.
 */
#include "game/ui/rewards/FDYPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/host/ZoOperate.h"
#include "game/ui/rewards/LuckyBagLooks.h"
#include "game/ui/rewards/LuckyBagPrize.h"
#include "game/ui/rewards/RainAnime.h"
#include "game/ui/rewards/RewardGrant.h"

void FDYPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("rainAnime", rainAnime);
    visitor.Field("fdItem", fdItem);
    visitor.Field("closeBtn", closeBtn);
    visitor.Field("openBtn", openBtn);
    visitor.Field("formBtn", formBtn);
    visitor.Field("OpenForm", OpenForm);
    visitor.Field("FDYForm", FDYForm);
}

void FDYPanel::ShowPanel() {
    BasePanel::ShowPanel();
    StartCoroutine(ShowItem());
    // With the time scale at 0, the coroutines of this panel have to wait in real time to make
    // progress.
    engine().time().timeScale = 0.0f;
}

void FDYPanel::Init() {
    btnMax = engine().random().Range(3, 8);
    StartCoroutine(showBtns());
    // Init sets the opening form as the starting state; StartRain is the reverse of these two
    // lines.
    if (OpenForm) OpenForm->SetActive(true);
    if (FDYForm) FDYForm->SetActive(false);
    if (closeBtn)
        closeBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<FDYPanel>();
            RewardGrant::PlayButton();
        });
    // Both buttons, where present, get the same handler. Pressing twice does no more than set the
    // same two states again.
    for (auto* start : {openBtn.get(), formBtn.get()})
        if (start)
            start->onClick.Add([this] {
                StartRain();
                RewardGrant::PlayButton();
            });
}

void FDYPanel::StartRain() {
    if (OpenForm) OpenForm->SetActive(false);
    if (FDYForm) FDYForm->SetActive(true);
}

engine::Routine FDYPanel::ShowItem() {
    if (!fdItem) co_return;
    // Hidden by scale during the short wait, so the item first appears with its pop.
    fdItem->transform().localScale = glm::vec3(0.0f);
    co_await engine::WaitForSecondsRealtime{0.1f};
    LuckyBagLooks::PopAndRock(fdItem.get());
}

engine::Routine FDYPanel::showBtns() {
    if (!closeBtn) co_return;
    LuckyBagLooks::HideUntilPopped(&closeBtn->gameObject());
    // The delay is 5 s with the default closeBtnTime, counted from Init rather than from
    // ShowPanel.
    co_await engine::WaitForSecondsRealtime{static_cast<float>(closeBtnTime)};
    LuckyBagLooks::PopIn(&closeBtn->gameObject(), fadeTime);
}

void FDYPanel::OnBtnClick() {
    // Unlike FDPanel's meter, this count does not drain: with btnMax 5, the fifth hit gets past
    // the check below however slowly the hits come.
    btnNum += 1;
    engine::Log::Info("福袋雨:" + std::to_string(btnNum));
    AdShow::AdVibShort();
    RewardGrant::PlayBagTap();
    if (btnNum < btnMax) return;
    // Reset before the request, so a hit that still arrives counts from 1 and does not request
    // another video.
    btnNum = 0;
    engine::Log::Info("请求视频，需要制定类型 ZoOperate.LBR或ZoOperate.RP");
    // The answer can arrive after onDele has closed the panel, which is why the callback uses the
    // static GetReward and no captured object. A refusal ends without a prize.
    RewardGrant::RequestLiveVideo(ZoOperate::LBR, [](bool watched) {
        if (!watched) return;
        engine::Log::Info("获得道具");
        GetReward();
    });
    onDele();
}

void FDYPanel::onDele() {
    // The rain's buttons are cleared before the panel hides. The close button skips this step
    // because it calls HidePanel directly.
    if (rainAnime) rainAnime->ClearBtn();
    UIManager::Instance().HidePanel<FDYPanel>();
}

void FDYPanel::GetReward() {
    // No follow-up is passed, as onDele has already asked for the panel to be hidden.
    LuckyBagPrize::Pay(nullptr);
}

void FDYPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    // The holder tagged "FDY" is removed along with the panel; if none is found, the time scale is
    // still restored.
    if (engine::GameObject* holder = engine().FindWithTag("FDY")) engine().Destroy(holder);
    engine().time().timeScale = 1.0f;
}
