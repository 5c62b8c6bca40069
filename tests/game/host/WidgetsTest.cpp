#include <string>

#include "BridgeFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/LanguageManager.h"
#include "game/host/AdShowDesktop.h"
#include "game/host/AdShowIcon.h"
#include "game/host/AdShowNotBtnView.h"
#include "game/host/AdShowSideBar.h"
#include "game/host/AdShowTurn.h"
#include "game/host/AdShowView.h"
#include "game/host/AdaptScreen.h"
#include "game/host/ZoADMask.h"
#include "game/host/ZoAutomaticPollingAd.h"

namespace {

class Widgets : public BridgeFixture {
protected:
    Widgets() {
        CreateReceiver();
        host_->Clear();
    }
    template <class T>
    T* Widget(const char* name) {
        return engine_.CreateGameObject(name)->AddComponent<T>();
    }
};

}  // namespace

// The shared callback of a class updates every widget of that class, also
// those hidden by an earlier answer and those that did not ask.
TEST_F(Widgets, AdIconsShareOneCallback) {
    auto* a = Widget<AdShowIcon>("IconA");
    auto* b = Widget<AdShowIcon>("IconB");
    Frame();
    EXPECT_EQ(host_->Count("onChannelInfo"), 2);

    Answer("callChannel", R"({"showAdIcon":false})");
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    auto* late = Widget<AdShowIcon>("IconLate");  // has not asked yet
    Answer("callChannel", R"({"showAdIcon":true})");
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_TRUE(late->gameObject().activeSelf());
}

// Each class answers only its own requests: an icon's record leaves the side bars alone.
TEST_F(Widgets, SideBarsFollowShowSideCardOfTheirOwnRecords) {
    auto* bar = Widget<AdShowSideBar>("SideBar");
    auto* icon = Widget<AdShowIcon>("Icon");
    Frame();
    Answer("callChannel", R"({"showSideCard":false,"showAdIcon":true})");  // the bar's request
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_TRUE(icon->gameObject().activeSelf());
    Answer("callChannel", R"({"showSideCard":true,"showAdIcon":false})");  // the icon's request
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FALSE(icon->gameObject().activeSelf());

    auto* laterBar = Widget<AdShowSideBar>("LaterSideBar");
    Frame();
    Answer("callChannel", R"({"showSideCard":true})");
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_TRUE(laterBar->gameObject().activeSelf());
}

TEST_F(Widgets, TurnWidgetsHideOnTheOppoChannels) {
    struct Case {
        const char* channel;
        bool shown;
    };
    auto* first = Widget<AdShowTurn>("Turn");
    for (const Case c :
         {Case{"oppo", false}, Case{"vivo", true}, Case{"oppo_rpk", false}, Case{"Null", true},
          Case{"oppo_o_rpk", false}, Case{"huawei_o_rpk", true}}) {
        auto* asking = Widget<AdShowTurn>("LaterTurn");  // a panel opened later asks again
        Frame();
        Answer("callChannel", std::string(R"({"channelName":")") + c.channel + "\"}");
        EXPECT_EQ(first->gameObject().activeSelf(), c.shown) << c.channel;
        EXPECT_EQ(asking->gameObject().activeSelf(), c.shown) << c.channel;
    }
}

TEST_F(Widgets, TheShortcutWidgetShowsOnlyWhileNoShortcutIsInstalled) {
    auto* installed = Widget<AdShowDesktop>("DesktopA");
    auto* missing = Widget<AdShowDesktop>("DesktopB");
    Frame();
    EXPECT_EQ(host_->Count("onHasShortcutInstalled"), 2);
    Answer("callBool", "true");
    Answer("callBool", "false");
    EXPECT_FALSE(installed->gameObject().activeSelf());
    EXPECT_TRUE(missing->gameObject().activeSelf());
}

TEST_F(Widgets, TheIconAdViewAsksOnce) {
    Widget<AdShowNotBtnView>("IconAd");
    Frame();
    Frame();
    EXPECT_EQ(host_->commands(), (std::vector<HostCommand>{{"showIconNavtive", "0_100"}}));
}

TEST_F(Widgets, TheSettingsStripShowsWhatTheChannelOffers) {
    auto* view = Widget<AdShowView>("Strip");
    auto button = [&](const char* name) {
        return engine_.CreateGameObject(name, &view->gameObject())
            ->AddComponent<engine::ui::Button>();
    };
    view->policyButton = button("Policy");
    view->moreButton = button("More");
    view->resButton = button("Logout");
    view->emailText =
        engine_.CreateGameObject("Mail", &view->gameObject())->AddComponent<engine::ui::Text>();
    Frame();
    Answer(
        "callChannel",
        R"({"ysclBtn":true,"moreGames":false,"showLogout":true,"showMail":true,"mail":"a@b.c"})");

    EXPECT_TRUE(view->policyButton->gameObject().activeSelf());
    EXPECT_FALSE(view->moreButton->gameObject().activeSelf());
    EXPECT_TRUE(view->resButton->gameObject().activeSelf());
    EXPECT_TRUE(view->emailText->gameObject().activeSelf());
    EXPECT_EQ(view->emailText->text, "Email:a@b.c");

    host_->Clear();
    view->policyButton->onClick.Invoke();
    view->moreButton->onClick.Invoke();
    EXPECT_EQ(host_->CommandNames(),
              (std::vector<std::string>{"YinSiZhengCe", "ADShowMoreExciting"}));
}

TEST_F(Widgets, TheMailLineIsChineseInAChineseRun) {
    engine_.systemLanguage = engine::SystemLanguage::ChineseSimplified;
    engine_.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    auto* view = Widget<AdShowView>("Strip");
    view->emailText = engine_.CreateGameObject("Mail")->AddComponent<engine::ui::Text>();
    Frame();
    Answer("callChannel", R"({"showMail":true,"mail":"kf@brawn.city"})");
    EXPECT_EQ(view->emailText->text, "客服邮箱:kf@brawn.city");
}

TEST_F(Widgets, TheSafeAreaInsetsBothSidesOfTheForm) {
    auto* adapt = Widget<AdaptScreen>("Adapt");
    auto* form = engine_.CreateGameObject("Form", &adapt->gameObject())
                     ->AddComponent<engine::ui::RectTransform>();
    form->anchorMin = {0.0f, 0.0f};
    form->anchorMax = {1.0f, 1.0f};
    form->sizeDelta = {0.0f, 0.0f};
    adapt->formTransForm = form;
    Frame();
    Answer("callChannel", R"({"safeSize":40})");
    EXPECT_EQ(form->offsetMin(), glm::vec2(40.0f, 0.0f));
    EXPECT_EQ(form->offsetMax(), glm::vec2(-40.0f, 0.0f));
}

TEST_F(Widgets, AWidgetGoneBeforeItsAnswerIsSkipped) {
    auto* adapt = Widget<AdaptScreen>("Adapt");
    auto* view = Widget<AdShowView>("Strip");
    auto* desktop = Widget<AdShowDesktop>("Desktop");
    Frame();
    engine_.Destroy(&adapt->gameObject());
    engine_.Destroy(&view->gameObject());
    engine_.Destroy(&desktop->gameObject());
    Frame();
    Answer("callChannel", R"({"safeSize":40})");
    Answer("callChannel", "");
    Answer("callBool", "false");
    EXPECT_TRUE(ClientIdeMessage::Instance()->ActionCh.empty());
}

TEST_F(Widgets, TheMaskHidesBeforeTheFirstFrame) {
    auto* mask = Widget<ZoADMask>("Mask");
    mask->View = engine_.CreateGameObject("View");
    EXPECT_TRUE(mask->View->activeSelf());
    Frame();
    EXPECT_FALSE(mask->View->activeSelf());
}

namespace {
class Poller : public Widgets {
protected:
    Poller() {
        buttonObject_ = engine_.CreateGameObject("RewardButton");
        buttonObject_->AddComponent<engine::ui::Button>();
        poller_ = Widget<ZoAutomaticPollingAd>("Poller");
        poller_->button = buttonObject_;
        Frame();
    }
    bool Shown() const { return buttonObject_->activeSelf(); }
    void Click() { buttonObject_->GetComponent<engine::ui::Button>()->onClick.Invoke(); }

    engine::GameObject* buttonObject_ = nullptr;
    ZoAutomaticPollingAd* poller_ = nullptr;
};
}  // namespace

TEST_F(Poller, ComesBackThirtySecondsAfterAFailedVideo) {
    EXPECT_FALSE(Shown());
    Answer("SetAutoVideoAd", "30");
    EXPECT_TRUE(Shown());

    Click();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(host_->Last(), (HostCommand{"ADShowVideo", "Get rewards directly"}));
    Answer("callFail", "closed early");
    engine_.Advance(29.5);
    EXPECT_FALSE(Shown());
    engine_.Advance(1.0);
    EXPECT_TRUE(Shown());
}

TEST_F(Poller, ZeroSecondsMeansOnlyOnce) {
    Answer("SetAutoVideoAd", "0");
    EXPECT_TRUE(Shown());
    Click();
    Answer("callMsg", "ok");
    engine_.Advance(120.0);
    EXPECT_FALSE(Shown());
    Answer("SetAutoVideoAd", "0");
    EXPECT_TRUE(Shown());
}

TEST_F(Poller, WaitsForTheResultBeforeTheTimer) {
    Answer("SetAutoVideoAd", "5");
    Click();
    engine_.Advance(60.0);
    EXPECT_FALSE(Shown());  // no result yet
    Answer("callMsg", "ok");
    engine_.Advance(5.1);
    EXPECT_TRUE(Shown());
}

TEST_F(Poller, ATimeThatIsNoWholeNumberKeepsTheCycle) {
    Answer("SetAutoVideoAd", "30");
    engine::LogCapture log;
    poller_->OnChengeShow(false, "2.5");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(poller_->cycleTime(), 30);
    EXPECT_TRUE(log.Contains("is not a whole number"));
}
