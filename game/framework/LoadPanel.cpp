/*
 * Runs the loading screen from a resting bar to the scene change. GoMain asks the host for a
 * picture and starts the bar without waiting for the answer, so the picture can only change the
 * background, never the timing. The bar's completion leads to Finish, which runs the caller's
 * action and hides the panel.
 */
#include "game/framework/LoadPanel.h"

#include "engine/core/Log.h"
#include "game/framework/LoadingBar.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/host/ClientIdeSystem.h"

void LoadPanel::ShowPanel() {
    gameObject().SetActive(true);
    LoadingBar{slider, bgImg, fillImg, loadText}.Reset();
}

void LoadPanel::GoMain(std::function<void()> action) {
    AdShow::AdLoad();
    // The answer may come after the panel has been destroyed; the Ref then gives null and the
    // answer is dropped.
    engine::Ref<LoadPanel> self(this);
    ClientIdeSystem::Control("CustomizeImg", 2,
                             ClientIdeSystem::SpriteCallback([self](SpriteRef sprite) {
                                 if (LoadPanel* panel = self.get()) panel->OnCustomizeImg(sprite);
                             }));
    StartCoroutine(BarAnimation(std::move(action)));
}

void LoadPanel::OnCustomizeImg(const SpriteRef& sprite) {
    if (sprite) {
        if (bgImg) bgImg->SetSprite(sprite);
        SetWhite(bgImg.get());
    } else {
        engine::Log::Info("未获得加载页面图片");
        SetBlack(bgImg.get());
    }
}

engine::Routine LoadPanel::BarAnimation(std::function<void()> action) {
    // Reset left the background black, so white brings out the layout's own picture while no
    // answer has come.
    SetWhite(bgImg.get());
    co_await engine::WaitForSecondsRealtime{0.5f};
    engine::Ref<LoadPanel> self(this);
    LoadingBar{slider, bgImg, fillImg, loadText}.Play(this, loadSpeed).OnComplete([self, action] {
        if (LoadPanel* panel = self.get()) panel->Finish(action);
    });
}

void LoadPanel::Finish(const std::function<void()>& action) {
    // The action comes first so that the next scene is requested while the panel still covers the
    // screen.
    if (action) action();
    UIManager::Instance().HidePanel<LoadPanel>();
    AdShow::AdLoadEnd();
}
