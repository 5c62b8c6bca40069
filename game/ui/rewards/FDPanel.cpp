/*
 * Runs a tapping game on a stopped clock. ShowPanel picks a look and sets the time scale to 0,
 * while three coroutines pop the look in, reveal the close button late and drain the meter. Taps
 * reach onBtn, which raises the same btnNum that ReduceProgress lowers; at btnMax it requests a
 * video and closes the panel. HidePanel restarts the clock, so closing must go through it.
 */
#include "game/ui/rewards/FDPanel.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/host/ZoOperate.h"
#include "game/ui/rewards/LuckyBagLooks.h"
#include "game/ui/rewards/LuckyBagPrize.h"
#include "game/ui/rewards/RewardGrant.h"

namespace {
// Texts of one look. The English button label is "OPEN" for all four, so it has no field here.
struct Variant {
    const char* zhContext;
    const char* enContext;
    const char* zhButton;
};
constexpr Variant kVariants[4] = {
    {"连续点击助力打开福袋!", "Quick click to help open the lucky bag!", "打开福袋"},
    {"连续点击助力打开礼盒!", "Quickly click to help open the treasure chest!", "打开礼盒"},
    {"连续点击给气球充气领取道具!", "Quickly inflate the balloon to get items!", "充 气"},
    {"连续点击摇一摇抽取神秘道具!", "Quickly click to get items!", "摇一摇"},
};
}  // namespace

void FDPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("FdTypeObj", FdTypeObj);
    visitor.Field("closeBtn", closeBtn);
    visitor.Field("openBtn", openBtn);
    visitor.Field("fdBtnText", fdBtnText);
    visitor.Field("fdContext", fdContext);
    visitor.Field("fdSlider", fdSlider);
}

void FDPanel::ShowPanel() {
    BasePanel::ShowPanel();
    // Looks from an earlier showing are switched off first; ShowItem then activates the chosen
    // one.
    for (const auto& look : FdTypeObj)
        if (look) look->SetActive(false);
    fdIndex = engine().random().Range(0, 4);
    StartCoroutine(ShowItem(fdIndex));
    const Variant& variant = kVariants[fdIndex];
    if (fdContext) fdContext->text = AdShow::AdFanYi(variant.zhContext, variant.enContext);
    if (fdBtnText) fdBtnText->text = AdShow::AdFanYi(variant.zhButton, "OPEN");
    engine().time().timeScale = 0.0f;
}

void FDPanel::Init() {
    // The number of taps needed is drawn once in Init, not at each showing.
    btnMax = engine().random().Range(3, 8);
    StartCoroutine(showBtns());
    StartCoroutine(ReduceProgress());
    if (closeBtn)
        closeBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<FDPanel>();
            RewardGrant::PlayButton();
        });
    if (openBtn) openBtn->onClick.Add([this] { onBtn(); });
}

engine::Routine FDPanel::ShowItem(int index) {
    if (index < 0 || index >= static_cast<int>(FdTypeObj.size()) || !FdTypeObj[index]) co_return;
    engine::GameObject* look = FdTypeObj[index].get();
    look->SetActive(true);
    // The animation runs on the look's first child; a look without children is shown but not
    // animated.
    engine::GameObject* picture = look->transform().GetChild(0);
    if (!picture) co_return;
    // Scaled to zero before the wait, so the picture is not seen at full size ahead of its pop.
    picture->transform().localScale = glm::vec3(0.0f);
    co_await engine::WaitForSecondsRealtime{0.1f};
    LuckyBagLooks::PopAndRock(picture);
}

engine::Routine FDPanel::showBtns() {
    if (!closeBtn) co_return;
    LuckyBagLooks::HideUntilPopped(&closeBtn->gameObject());
    // A wait in game time would not end while the time scale is 0, so the coroutines here wait in
    // real time.
    co_await engine::WaitForSecondsRealtime{static_cast<float>(closeBtnTime)};
    LuckyBagLooks::PopIn(&closeBtn->gameObject(), fadeTime);
}

engine::Routine FDPanel::ReduceProgress() {
    while (btnNum < static_cast<float>(btnMax)) {
        co_await engine::WaitForSecondsRealtime{0.1f};
        // Drains 0.1 of a tap every 0.1 s. With btnMax 5, one tap sets the meter to 0.2 and the
        // next step lowers it to 0.18.
        btnNum -= 0.1f;
        SetMeter(btnNum / static_cast<float>(btnMax));
        // Stops at zero, so idle time builds up no debt that later taps would have to repay.
        if (btnNum < 0.0f) {
            btnNum = 0.0f;
            SetMeter(0.0f);
        }
    }
}

void FDPanel::SetMeter(float value) {
    if (fdSlider) fdSlider->SetValue(value);
}

void FDPanel::onBtn() {
    btnNum += 1.0f;
    AdShow::AdVibShort();
    RewardGrant::PlayBagTap();
    SetMeter(btnNum / static_cast<float>(btnMax));
    // Because of the drain, btnMax taps are rarely enough: with btnMax 5, a count of 4.3 needs one
    // more tap to reach 5.3 and pass.
    if (btnNum < static_cast<float>(btnMax)) return;
    SetMeter(1.0f);
    // Reset before the request, so a further tap starts a new count instead of requesting a second
    // video.
    btnNum = 0.0f;
    engine::Log::Info("请求视频，需要制定类型 ZoOperate.LBR或ZoOperate.RP");
    // The panel is closed below without waiting for the answer. The callback therefore captures
    // nothing and GetReward is static; a refused video pays nothing.
    RewardGrant::RequestLiveVideo(ZoOperate::RP, [](bool watched) {
        if (!watched) return;
        engine::Log::Info("获得道具");
        GetReward();
    });
    onDele();
}

void FDPanel::onDele() {
    UIManager::Instance().HidePanel<FDPanel>();
}

void FDPanel::GetReward() {
    LuckyBagPrize::Pay([] { UIManager::Instance().HidePanel<FDPanel>(); });
}

void FDPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    // The tagged holder is a separate object from the panel, so it is looked up and destroyed
    // here.
    if (engine::GameObject* holder = engine().FindWithTag("FD")) engine().Destroy(holder);
    engine().time().timeScale = 1.0f;
}
