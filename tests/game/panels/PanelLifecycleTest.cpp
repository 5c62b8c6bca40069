// The panel manager and the panel base: show, get-hidden, hide and destruction
// after the 0.5 s unscaled fade-out, fresh instances, the fade-out mend, the
// safe-area inset and the buttons pop-in.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "ProbePanel.h"
#include "game/framework/ButtonAnime.h"
#include "game/framework/UIManager.h"
#include "game/ui/menus/PausePanel.h"

namespace {

// Takes panels through their whole life on small code-built layouts: shown or fetched by the
// manager, initialised on a later frame, faded out and destroyed. The tests step the engine's
// clock by hand and sample just before and just after a deadline, watching the registry, the log,
// the host's record and weak references. A raw panel pointer is valid until the fade-out has
// ended; after that it may be compared but not dereferenced.
class PanelLifecycle : public GameWorld {
protected:
    PanelLifecycle() {
        CreateReceiver();
        RegisterProbeLayout<ProbePanel>(engine);
        RegisterProbeLayout<PausePanel>(engine);
    }
    UIManager& ui() { return UIManager::Instance(); }
    // FindPanel looks a panel up without creating it, unlike GetPanel, so a null result here
    // proves that the panel is gone.
    ProbePanel* Registered() { return dynamic_cast<ProbePanel*>(ui().FindPanel("ProbePanel")); }
};

TEST_F(PanelLifecycle, ShowCreatesOneInstanceUnderThePersistentCanvas) {
    ProbePanel* first = ui().ShowPanel<ProbePanel>();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(ui().canvasTrans);
    EXPECT_EQ(first->transform().parent(), ui().canvasTrans.get());
    EXPECT_TRUE(ui().canvasTrans->persistent());
    EXPECT_TRUE(first->gameObject().activeInHierarchy());

    // The capture begins after the first show, so the line found below comes from the second call.
    engine::LogCapture log;
    EXPECT_EQ(ui().ShowPanel<ProbePanel>(), first);
    EXPECT_TRUE(log.HasLine("显示"));
    EXPECT_EQ(ui().panelDic.size(), 1u);
}

TEST_F(PanelLifecycle, ShowingALivePanelAgainBringsItToTheFront) {
    ProbePanel* probe = ui().ShowPanel<ProbePanel>();
    PausePanel* pause = ui().ShowPanel<PausePanel>();
    ASSERT_TRUE(probe && pause);
    // Siblings later in the canvas lie in front, so the higher index is the panel on top.
    EXPECT_GT(pause->transform().GetSiblingIndex(), probe->transform().GetSiblingIndex());
    ui().ShowPanel<ProbePanel>();
    EXPECT_GT(probe->transform().GetSiblingIndex(), pause->transform().GetSiblingIndex());
}

TEST_F(PanelLifecycle, InitRunsOnTheFrameAfterTheFirstShowOnly) {
    ProbePanel* panel = ui().ShowPanel<ProbePanel>();
    EXPECT_EQ(*panel->initCalls, 0);
    Frames(1);
    EXPECT_EQ(*panel->initCalls, 1);
    ui().ShowPanel<ProbePanel>();
    // Three more frames give a wrongly repeated Init the chance to show in the counter.
    Frames(3);
    EXPECT_EQ(*panel->initCalls, 1);
}

TEST_F(PanelLifecycle, GetPanelCreatesItHiddenWithItsCreationStepButNoInit) {
    // The count is taken first because the set-up may already have sent this command; the check is
    // on the one request that creating the panel adds.
    const int channelRequests = host->Count("onChannelInfo");
    ProbePanel* panel = ui().GetPanel<ProbePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(host->Count("onChannelInfo"), channelRequests + 1);
    EXPECT_TRUE(panel->panelCanvasGroup);
    EXPECT_TRUE(panel->canvasGroup);
    Frames(5);
    // A hidden panel is not started, so Init waits for the first show however many frames pass.
    EXPECT_EQ(*panel->initCalls, 0);

    EXPECT_EQ(ui().GetPanel<ProbePanel>(), panel);
    EXPECT_EQ(ui().ShowPanel<ProbePanel>(), panel);
    Frames(1);
    EXPECT_EQ(*panel->initCalls, 1);
}

TEST_F(PanelLifecycle, HidingAnAbsentPanelDoesNothing) {
    engine::LogCapture log;
    ui().HidePanel<ProbePanel>();
    // One second is twice the fade-out, so a removal that was merely delayed would be seen too.
    Advance(1.0);
    EXPECT_TRUE(ui().panelDic.empty());
    EXPECT_EQ(log.Count("删除面板"), 0);
}

TEST_F(PanelLifecycle, HideDestroysThePanelAfterHalfASecondOfRealTimeEvenWhenPaused) {
    ProbePanel* panel = ui().ShowPanel<ProbePanel>();
    // The reference turns false when the object is destroyed, which the raw pointer cannot tell.
    engine::Ref<engine::GameObject> object(&panel->gameObject());
    Frames(1);
    engine.time().timeScale = 0.0f;
    engine::LogCapture log;
    ui().HidePanel<ProbePanel>();

    // 0.45 s is short of the 0.5 s fade-out, and the 0.1 s below brings it to 0.55 s. Game time
    // stands still meanwhile, so a fade-out on scaled time would never end here.
    Advance(0.45);
    EXPECT_EQ(Registered(), panel);
    EXPECT_TRUE(object->activeSelf());
    Advance(0.1);
    EXPECT_EQ(Registered(), nullptr);
    EXPECT_FALSE(object);
    EXPECT_EQ(log.Count("删除面板"), 1);
}

TEST_F(PanelLifecycle, ShowAfterAHideBuildsAFreshInstanceThatRunsInitAgain) {
    ProbePanel* first = ui().ShowPanel<ProbePanel>();
    // Comparing addresses would not prove a fresh instance, since the allocator may hand the same
    // memory out again. The reference shows that the first one really died.
    engine::Ref<ProbePanel> firstRef(first);
    Frames(1);
    ui().HidePanel<ProbePanel>();
    Advance(0.6);
    ASSERT_FALSE(firstRef);

    ProbePanel* second = ui().ShowPanel<ProbePanel>();
    ASSERT_NE(second, nullptr);
    Frames(1);
    // The counter is shared by the copies of the template: the first instance raised it to 1, the
    // second to 2. It does not mean that one panel ran Init twice.
    EXPECT_EQ(*second->initCalls, 2);
    EXPECT_EQ(Registered(), second);
}

// What a second call during a running fade-out does (started 0.25 s into it).
struct FadeOutInterruption {
    const char* name;
    bool showAgain;      // true: ShowPanel, false: a second HidePanel
    bool aliveAfter;     // registered and active 1 s after the first hide
    int removalsLogged;  // "删除面板" lines by then
};

void PrintTo(const FadeOutInterruption& c, std::ostream* os) {
    *os << c.name;
}

class PanelFadeOutMend : public PanelLifecycle,
                         public ::testing::WithParamInterface<FadeOutInterruption> {};

// Counted from the first hide, the second call comes at 0.25 s and the checks at about 0.65 s and
// 1.0 s. The first fade-out ends at 0.5 s; one restarted by the second call would end at 0.75 s. A
// panel already gone at 0.65 s therefore shows that the second hide did not restart the fade-out.
TEST_P(PanelFadeOutMend, SecondCallDuringTheFadeOut) {
    const FadeOutInterruption& c = GetParam();
    ProbePanel* panel = ui().ShowPanel<ProbePanel>();
    Frames(1);
    engine::LogCapture log;
    ui().HidePanel<ProbePanel>();
    Advance(0.25);
    if (c.showAgain) {
        EXPECT_EQ(ui().ShowPanel<ProbePanel>(), panel);
    } else {
        const float alpha = panel->canvasGroup->alpha;
        ui().HidePanel<ProbePanel>();
        Frames(1);  // the running fade-out goes on undisturbed
        EXPECT_LT(panel->canvasGroup->alpha, alpha);
        EXPECT_LT(panel->formTransForm->transform().localPosition.y, -1000.0f);
        // ProbePanel sends its placement from its own HidePanel, so a count of 2 would mean that
        // the manager had passed the second hide on to the panel.
        EXPECT_EQ(host->Count("ADShowNative"), 1);  // the panel's own hide step ran once
    }
    Advance(0.4);  // past the end of the first fade-out, before a second one would end
    EXPECT_EQ(Registered() != nullptr, c.aliveAfter);
    Advance(0.35);
    EXPECT_EQ(Registered() != nullptr, c.aliveAfter);
    EXPECT_EQ(log.Count("删除面板"), c.removalsLogged);
    // In the other case the panel has been destroyed by now, so the pointer may be used in this
    // branch only.
    if (c.aliveAfter) {
        EXPECT_TRUE(panel->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(panel->panelCanvasGroup->alpha, 1.0f);
        EXPECT_FLOAT_EQ(panel->formTransForm->transform().localPosition.y, 0.0f);
        EXPECT_EQ(*panel->initCalls, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mend, PanelFadeOutMend,
    ::testing::Values(FadeOutInterruption{"ShowCancelsTheFadeOut", true, true, 0},
                      FadeOutInterruption{"SecondHideIsIgnored", false, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelLifecycle, FadeInPopsTheFormAndFadesBothGroupsInOnRealTime) {
    engine.time().timeScale = 0.0f;
    ProbePanel* panel = ui().ShowPanel<ProbePanel>();
    engine::Transform& form = panel->formTransForm->transform();
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(panel->panelCanvasGroup->alpha, 0.0f);
    Advance(0.1);
    // The pop overshoots to 1.5, dips to 0.8 and settles at 1. The turning points are sampled on
    // 1/60 s frames and so get a tolerance; the final value must be met exactly.
    EXPECT_NEAR(form.localScale.x, 1.5f, 0.05f);
    Advance(0.12);
    EXPECT_NEAR(form.localScale.x, 0.8f, 0.05f);
    Advance(0.2);
    EXPECT_FLOAT_EQ(form.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->panelCanvasGroup->alpha, 1.0f);
}

TEST_F(PanelLifecycle, FadeOutSlidesTheFormDownShrinksItAndFadesBothGroups) {
    ProbePanel* panel = ui().ShowPanel<ProbePanel>();
    // Lets the pop-in finish, so that the two animations do not mix in the values read below.
    Advance(0.5);
    engine::Ref<engine::GameObject> form(&panel->formTransForm->gameObject());
    engine::Ref<engine::ui::CanvasGroup> body = panel->canvasGroup;
    engine::Ref<engine::ui::CanvasGroup> root = panel->panelCanvasGroup;
    bool callbackRan = false;
    // Hiding through the panel itself, not the manager, leaves the finished panel inactive but
    // alive, so its end state can still be read after the callback.
    panel->HidePanel([&callbackRan] { callbackRan = true; });
    Advance(0.3);
    EXPECT_NEAR(form->transform().localScale.x, 0.0f, 1e-4f);
    // An out-quint slide over 0.5 s has covered 1 - 0.4^5 = 0.99 of its way after 0.3 s: about
    // -1089 of -1100.
    EXPECT_LT(form->transform().localPosition.y, -1000.0f);  // out-quint: most of the way early
    EXPECT_GT(body->alpha, 0.0f);
    EXPECT_FALSE(callbackRan);
    Advance(0.21);
    EXPECT_FLOAT_EQ(form->transform().localPosition.y, -1100.0f);
    EXPECT_FLOAT_EQ(body->alpha, 0.0f);
    EXPECT_FLOAT_EQ(root->alpha, 0.0f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(callbackRan);
}

TEST_F(PanelLifecycle, ChannelRecordInsetsTheFormBySafeSize) {
    ProbePanel* panel = ui().ShowPanel<ProbePanel>();
    host->Answer("callChannel", R"({"safeSize":40})");
    Frames(1);
    EXPECT_EQ(panel->safeWidth(), 40);
    // Both sides move inwards by 40, so the right offset is negative and the form loses 80 units
    // of width. The vertical offsets stay at 0.
    EXPECT_EQ(panel->formTransForm->offsetMin(), glm::vec2(40.0f, 0.0f));
    EXPECT_EQ(panel->formTransForm->offsetMax(), glm::vec2(-40.0f, 0.0f));
}

TEST(UIManagerPerRun, EveryEngineRunStartsWithItsOwnCanvasAndAnEmptyRegistry) {
    engine::Log::SetStderrEnabled(false);
    // Two engines live one after the other in this process. The second pass would find the first
    // one's panel if the registry outlived its engine, and the first one's canvas if the canvas
    // did.
    for (int run = 0; run < 2; ++run) {
        engine::Engine engine;
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        engine::tween::Install(engine);
        engine::ui::Install(engine);
        RegisterProbeLayout<ProbePanel>(engine);
        UIManager& ui = UIManager::Instance();
        EXPECT_TRUE(ui.panelDic.empty()) << "run " << run;
        ASSERT_TRUE(ui.canvasTrans) << "run " << run;
        EXPECT_EQ(&ui.canvasTrans->engine(), &engine);
        ASSERT_NE(ui.ShowPanel<ProbePanel>(), nullptr);
        EXPECT_EQ(ui.panelDic.size(), 1u);
    }
}

// Registers the same layout with the button pop-in switched on, which the other fixture leaves
// off.
class ButtonsPopIn : public GameWorld {
protected:
    ButtonsPopIn() {
        CreateReceiver();
        RegisterProbeLayout<ProbePanel>(engine, true);
    }
};

TEST_F(ButtonsPopIn, ButtonsPopInOnGameTimeAndThenPulse) {
    ProbePanel* panel = UIManager::Instance().ShowPanel<ProbePanel>();
    Frames(1);  // Init, then the pop-in starts (and moves one frame)
    ASSERT_EQ(panel->buttons.size(), 2u);
    for (const auto& button : panel->buttons) {
        EXPECT_LT(button->transform().localScale.x, 0.01f);
        EXPECT_EQ(button->GetComponent<ButtonAnime>(), nullptr);
    }
    // The pop-in ends between the two samples, at about 0.92 s and 1.07 s after the show.
    Advance(0.9);
    EXPECT_EQ(panel->buttons[0]->GetComponent<ButtonAnime>(), nullptr);
    Advance(0.15);
    for (const auto& button : panel->buttons) {
        const ButtonAnime* pulse = button->GetComponent<ButtonAnime>();
        ASSERT_NE(pulse, nullptr);
        // The pulse takes its base scale from the button when it starts. Added before the pop-in
        // was over, it would keep a base too small.
        EXPECT_EQ(pulse->BaseScale, glm::vec3(1.0f));  // the pop-in ended at full size
        EXPECT_GE(button->transform().localScale.x, 1.0f);
        EXPECT_LE(button->transform().localScale.x, 1.15f);
    }
}

TEST_F(ButtonsPopIn, PopInWaitsWhileTheGameIsPaused) {
    ProbePanel* panel = UIManager::Instance().ShowPanel<ProbePanel>();
    // Stopped before the first frame, so the pop-in gets no game time at all and the scale stays
    // at exactly zero.
    engine.time().timeScale = 0.0f;
    Advance(2.0);
    for (const auto& button : panel->buttons) {
        EXPECT_EQ(button->transform().localScale, glm::vec3(0.0f));
        EXPECT_EQ(button->GetComponent<ButtonAnime>(), nullptr);
    }
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel->panelCanvasGroup->alpha, 1.0f);  // the fade-in ran on real time
}

}  // namespace
