/*
 * Shows the start screen and moves on to the main scene when its bar is full. Init resets the bar,
 * asks the host for a picture and starts a timer; the answer and the timer both lead to StartBar,
 * which lets only the first one through. BarAnimation then plays the bar, and its completion calls
 * GoMain.
 */
#include "game/framework/StartPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/LoadingBar.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/host/ClientIdeSystem.h"

namespace {
/// Seconds (real time) the start screen waits for the picture before its bar starts anyway.
constexpr float kPictureWaitSeconds = 1.0f;
}  // namespace

void StartPanel::ShowPanel() {
    gameObject().SetActive(true);
    AdShow::AdHome();
}

void StartPanel::Init() {
    AdShow::AdLoad();
    LoadingBar{slider, bgImg, fillImg, loadText}.Reset();
    // The host may answer after the panel is gone; the Ref is then null and nothing happens.
    engine::Ref<StartPanel> self(this);
    ClientIdeSystem::Control("CustomizeImg", 1,
                             ClientIdeSystem::SpriteCallback([self](SpriteRef sprite) {
                                 if (StartPanel* panel = self.get()) panel->OnCustomizeImg(sprite);
                             }));
    StartCoroutine(StartBarWithoutAnswer());
}

void StartPanel::OnCustomizeImg(const SpriteRef& sprite) {
    if (sprite) {
        engine::Log::Info("已获得图片");
        if (bgImg) bgImg->SetSprite(sprite);
        SetWhite(bgImg.get());
    } else {
        engine::Log::Info("未获得开始页面图片");
        SetBlack(bgImg.get());
    }
    // Called with or without a picture, since a refusal is also an answer and there is nothing
    // more to wait for.
    StartBar();
}

engine::Routine StartPanel::StartBarWithoutAnswer() {
    co_await engine::WaitForSecondsRealtime{kPictureWaitSeconds};
    StartBar();
}

void StartPanel::StartBar() {
    // An answer at 0.2 s starts the bar, and the timer at 1 s then returns here. If the timer
    // comes first, a late answer still changes the background but does not start a second
    // animation.
    if (barStarted_) return;
    barStarted_ = true;
    StartCoroutine(BarAnimation());
}

engine::Routine StartPanel::BarAnimation() {
    // This wait uses real time, while the bar that follows uses game time and so depends on the
    // time scale.
    co_await engine::WaitForSecondsRealtime{0.5f};
    engine::Ref<StartPanel> self(this);
    LoadingBar{slider, bgImg, fillImg, loadText}.Play(this, loadSpeed).OnComplete([self] {
        if (StartPanel* panel = self.get()) panel->GoMain();
    });
}

void StartPanel::GoMain() {
    engine().LoadScene("MainScene");
    UIManager::Instance().HidePanel<StartPanel>();
    AdShow::AdLoadEnd();
}
