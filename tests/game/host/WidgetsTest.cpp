/*
 * Checks the widgets that ask the host something on their first frame and change when the answer
 * arrives. The usual path is to create a widget, bind its fields, run Frame so that it sends its
 * request, then call Answer and look at visibility, text or offsets. Answers carry no name of the
 * asker; they are matched to waiting requests in the order asked, so creation order matters
 * throughout. The channel widgets share one parameterized suite, the others have their own tests,
 * and the polling button has a fixture that also advances time.
 */
#include <string>

#include "BridgeFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/LanguageManager.h"
#include "game/host/AdShowDesktop.h"
#include "game/host/AdShowIcon.h"
#include "game/host/AdShowNotBtnView.h"
#include "game/host/AdShowSideBar.h"
#include "game/host/AdShowTurn.h"
#include "game/host/AdShowView.h"
#include "game/host/AdWidgetComponents.h"
#include "game/host/AdaptScreen.h"
#include "game/host/ZoADMask.h"
#include "game/host/ZoAutomaticPollingAd.h"

namespace {

class Widgets : public BridgeFixture {
protected:
    Widgets() {
        CreateReceiver();
        // Drops whatever creating the receiver sent, so that later counts cover only the widgets'
        // own requests.
        host_->Clear();
    }
    // The widget has sent nothing when this returns. Tests bind its fields first and then call
    // Frame, which makes it ask.
    template <class T>
    T* Widget(const char* name) {
        return engine_.CreateGameObject(name)->AddComponent<T>();
    }
};

// ---- Widgets that follow the channel record ----------------------------------------

// One class of channel widgets: how to make one, and a record that shows it and
// one that hides it.
struct ChannelWidgetKind {
    const char* name;
    engine::Component* (*make)(engine::Engine&, const char* objectName, engine::GameObject* parent);
    const char* showing;
    const char* hiding;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChannelWidgetKind& kind, std::ostream* os) {
    *os << kind.name;
}

// Gives each widget class a function of the same signature, so that the table can hold plain
// function pointers to them.
template <class W>
engine::Component* Make(engine::Engine& engine, const char* objectName,
                        engine::GameObject* parent) {
    return engine.CreateGameObject(objectName, parent)->AddComponent<W>();
}

// The first two classes follow a boolean of their own in the record, while AdShowTurn decides from
// the channel's name.
const ChannelWidgetKind kChannelWidgets[] = {
    {"AdShowIcon", &Make<AdShowIcon>, R"({"showAdIcon":true})", R"({"showAdIcon":false})"},
    {"AdShowSideBar", &Make<AdShowSideBar>, R"({"showSideCard":true})",
     R"({"showSideCard":false})"},
    {"AdShowTurn", &Make<AdShowTurn>, R"({"channelName":"vivo"})",
     R"({"channelName":"oppo_o_rpk"})"},
};

class ChannelWidget : public Widgets, public ::testing::WithParamInterface<ChannelWidgetKind> {
protected:
    // Hides the free Make template inside the tests. It returns the object and not the component,
    // because the shared tests look only at visibility.
    engine::GameObject* Make(const char* objectName, engine::GameObject* parent = nullptr) {
        return &GetParam().make(engine_, objectName, parent)->gameObject();
    }
};

}  // namespace

// One answer goes to the class's shared callback: it updates every active widget
// of the class, the one that asked, the other asker and one that has not asked yet.
TEST_P(ChannelWidget, OneAnswerUpdatesEveryActiveWidgetOfTheClass) {
    engine::GameObject* first = Make("First");
    engine::GameObject* second = Make("Second");
    Frame();
    EXPECT_EQ(host_->Count("onChannelInfo"), 2);
    // Created after the frame, so it has no request waiting and can only change through the other
    // widgets' answer.
    engine::GameObject* notAskedYet = Make("NotAskedYet");

    Answer("callChannel", GetParam().hiding);

    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(notAskedYet->activeSelf());
    EXPECT_EQ(host_->Count("onChannelInfo"), 2);  // the hidden one never asks
}

// Only active widgets follow an answer: one the layout hid, one an earlier
// answer hid and one inside a hidden panel keep their visibility.
TEST_P(ChannelWidget, HiddenWidgetsKeepTheirVisibility) {
    engine::GameObject* layoutHidden = Make("LayoutHidden");
    // Hidden before the frame, so this widget never asks. That and the hidden panel keep the
    // request count below at two.
    layoutHidden->SetActive(false);
    engine::GameObject* panel = engine_.CreateGameObject("HiddenPanel");
    engine::GameObject* inHiddenPanel = Make("InHiddenPanel", panel);
    // Hiding the parent leaves the child's own activeSelf true. The check further down therefore
    // shows that the hiding answer did not reach the child.
    panel->SetActive(false);
    engine::GameObject* first = Make("First");
    engine::GameObject* second = Make("Second");
    Frame();
    ASSERT_EQ(host_->Count("onChannelInfo"), 2);

    // This uses up the first widget's request; the hiding answer below uses the second's.
    Answer("callChannel", GetParam().showing);
    EXPECT_FALSE(layoutHidden->activeSelf());
    EXPECT_TRUE(first->activeSelf());

    Answer("callChannel", GetParam().hiding);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(inHiddenPanel->activeSelf());

    // Both earlier requests are spent, so a new widget has to ask before another answer can be
    // delivered. By then it is the only active one of its class, and the showing record must not
    // bring the others back.
    engine::GameObject* later = Make("Later");  // a panel opened later asks again
    Frame();
    Answer("callChannel", GetParam().showing);
    EXPECT_TRUE(later->activeSelf());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(layoutHidden->activeSelf());
}

// The generator uses the kind's name as the test suffix, so names in the table must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bridge, ChannelWidget, ::testing::ValuesIn(kChannelWidgets),
                         [](const auto& info) { return std::string(info.param.name); });

// Each class answers only its own requests: the side bar's record leaves the icons alone.
TEST_F(Widgets, EachClassFollowsOnlyTheRecordsOfItsOwnRequests) {
    // The bar is created first, so its request is first in the queue and takes the first answer.
    auto* bar = Widget<AdShowSideBar>("SideBar");
    auto* icon = Widget<AdShowIcon>("Icon");
    Frame();
    // Both flags are false here, so the icon would vanish too if a record were applied to widgets
    // of other classes.
    Answer("callChannel", R"({"showSideCard":false,"showAdIcon":false})");  // the bar's request
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_TRUE(icon->gameObject().activeSelf());
    Answer("callChannel", R"({"showSideCard":true,"showAdIcon":false})");  // the icon's request
    EXPECT_FALSE(icon->gameObject().activeSelf());
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(Widgets, TurnWidgetsHideOnTheOppoChannels) {
    struct Case {
        const char* channel;
        bool shown;
    };
    // Names starting with "oppo" hide the widget, with or without a suffix. "huawei_o_rpk" stays
    // shown, so the "_o_rpk" ending alone does not decide it.
    for (const Case c :
         {Case{"oppo", false}, Case{"vivo", true}, Case{"oppo_rpk", false}, Case{"Null", true},
          Case{"oppo_o_rpk", false}, Case{"huawei_o_rpk", true}}) {
        auto* first = Widget<AdShowTurn>("Turn");
        auto* second = Widget<AdShowTurn>("OtherTurn");
        Frame();
        Answer("callChannel", std::string(R"({"channelName":")") + c.channel + "\"}");
        EXPECT_EQ(first->gameObject().activeSelf(), c.shown) << c.channel;
        EXPECT_EQ(second->gameObject().activeSelf(), c.shown) << c.channel;
        // One answer has already updated both widgets, but two requests were sent. A leftover one
        // would take the next case's answer.
        Answer("callChannel", "");  // the second request's answer, to empty the queue
        // Both widgets go before the next round, so each channel is tried on fresh, active ones.
        engine_.Destroy(&first->gameObject());
        engine_.Destroy(&second->gameObject());
        Frame();
    }
}

// Unlike the channel widgets, each of these follows only the answer to its own request. The first
// created asks first, so "true" hides it and "false" leaves the second shown.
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
    // A second frame would show up as a repeated command, because the whole command list is
    // compared below.
    Frame();
    EXPECT_EQ(host_->commands(), (std::vector<HostCommand>{{"showIconNavtive", "0_100"}}));
}

TEST_F(Widgets, TheSettingsStripShowsWhatTheChannelOffers) {
    auto* view = Widget<AdShowView>("Strip");
    auto button = [&](const char* name) {
        return engine_.CreateGameObject(name, &view->gameObject())
            ->AddComponent<engine::ui::Button>();
    };
    // Fields are bound before the frame in which the strip asks, so the answer finds its targets
    // in place.
    view->policyButton = button("Policy");
    view->moreButton = button("More");
    view->resButton = button("Logout");
    view->emailText =
        engine_.CreateGameObject("Mail", &view->gameObject())->AddComponent<engine::ui::Text>();
    Frame();
    // Each flag drives one control: ysclBtn the policy button, moreGames the more button,
    // showLogout the logout button and showMail the text, which also takes the address from mail.
    Answer(
        "callChannel",
        R"({"ysclBtn":true,"moreGames":false,"showLogout":true,"showMail":true,"mail":"a@b.c"})");

    EXPECT_TRUE(view->policyButton->gameObject().activeSelf());
    EXPECT_FALSE(view->moreButton->gameObject().activeSelf());
    EXPECT_TRUE(view->resButton->gameObject().activeSelf());
    EXPECT_TRUE(view->emailText->gameObject().activeSelf());
    EXPECT_EQ(view->emailText->text, "Email:a@b.c");

    // Removes the strip's own channel request, leaving only what the clicks send.
    host_->Clear();
    view->policyButton->onClick.Invoke();
    // This button was just hidden, but Invoke calls the handlers directly, so its command can
    // still be checked.
    view->moreButton->onClick.Invoke();
    EXPECT_EQ(host_->CommandNames(),
              (std::vector<std::string>{"YinSiZhengCe", "ADShowMoreExciting"}));
}

TEST_F(Widgets, TheMailLineIsChineseInAChineseRun) {
    // The language is set before the manager is created, and both exist before the strip asks, so
    // the text is built under the Chinese setting.
    engine_.systemLanguage = engine::SystemLanguage::ChineseSimplified;
    engine_.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    auto* view = Widget<AdShowView>("Strip");
    // Only the text is bound here. The strip's buttons stay unset, and the answer must still fill
    // in the mail line.
    view->emailText = engine_.CreateGameObject("Mail")->AddComponent<engine::ui::Text>();
    Frame();
    Answer("callChannel", R"({"showMail":true,"mail":"kf@brawn.city"})");
    EXPECT_EQ(view->emailText->text, "客服邮箱:kf@brawn.city");
}

TEST_F(Widgets, TheSafeAreaInsetsBothSidesOfTheForm) {
    auto* adapt = Widget<AdaptScreen>("Adapt");
    auto* form = engine_.CreateGameObject("Form", &adapt->gameObject())
                     ->AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta make the form fill its parent with both
    // offsets at zero, so the offsets checked below are the inset itself.
    form->anchorMin = {0.0f, 0.0f};
    form->anchorMax = {1.0f, 1.0f};
    form->sizeDelta = {0.0f, 0.0f};
    adapt->formTransForm = form;
    Frame();
    Answer("callChannel", R"({"safeSize":40})");
    // A safe size of 40 moves the left edge in by 40 and the right edge by -40, while top and
    // bottom stay put.
    EXPECT_EQ(form->offsetMin(), glm::vec2(40.0f, 0.0f));
    EXPECT_EQ(form->offsetMax(), glm::vec2(-40.0f, 0.0f));
}

// A widget destroyed while its request waits: its answer is used up in turn but
// changes nothing, not even the objects the gone widget pointed at; the next
// answer goes to the next request.
TEST_F(Widgets, AWidgetGoneBeforeItsAnswerIsSkipped) {
    auto stretched = [&](const char* name) {
        auto* form = engine_.CreateGameObject(name)->AddComponent<engine::ui::RectTransform>();
        form->anchorMin = {0.0f, 0.0f};
        form->anchorMax = {1.0f, 1.0f};
        form->sizeDelta = {0.0f, 0.0f};
        return form;
    };
    // Creation order fixes the channel queue as gone inset, gone strip, live inset. The two
    // shortcut widgets queue separately through callBool.
    auto* goneAdapt = Widget<AdaptScreen>("GoneAdapt");
    auto* form = stretched("Form");
    // The form is its own root object and outlives the widget, so a late answer that still reached
    // it would show in its offsets. The policy button below serves the same purpose.
    goneAdapt->formTransForm = form;
    auto* goneView = Widget<AdShowView>("GoneStrip");
    goneView->policyButton = engine_.CreateGameObject("Policy")->AddComponent<engine::ui::Button>();
    auto* liveAdapt = Widget<AdaptScreen>("LiveAdapt");
    auto* liveForm = stretched("LiveForm");
    liveAdapt->formTransForm = liveForm;
    auto* goneDesktop = Widget<AdShowDesktop>("GoneDesktop");
    auto* liveDesktop = Widget<AdShowDesktop>("LiveDesktop");
    Frame();
    ASSERT_EQ(host_->Count("onChannelInfo"), 3);
    // The widgets are destroyed only after their requests went out, which leaves entries in the
    // queues whose owners are gone.
    engine_.Destroy(&goneAdapt->gameObject());
    engine_.Destroy(&goneView->gameObject());
    engine_.Destroy(&goneDesktop->gameObject());
    Frame();

    Answer("callChannel", R"({"safeSize":40})");    // the gone inset's request
    Answer("callChannel", R"({"ysclBtn":false})");  // the gone strip's request
    Answer("callChannel", R"({"safeSize":25})");    // the live inset's request
    Answer("callBool", "true");                     // the gone shortcut widget's request
    EXPECT_EQ(form->offsetMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_TRUE(engine_.Find("Policy")->activeSelf());
    // 25 and not 40 shows that the two earlier answers were used up by the gone widgets' requests
    // instead of sliding on to this one.
    EXPECT_EQ(liveForm->offsetMin(), glm::vec2(25.0f, 0.0f));
    // The "true" above belonged to the gone widget. Had it been passed on, this one would already
    // be hidden.
    EXPECT_TRUE(liveDesktop->gameObject().activeSelf());
    Answer("callBool", "true");
    EXPECT_FALSE(liveDesktop->gameObject().activeSelf());
    // Three channel requests met three answers, so nothing may be left waiting.
    EXPECT_TRUE(ClientIdeMessage::Instance()->ActionCh.empty());
}

// Layouts place the nine ad widgets by class name and bind their fields; the
// copies ask the host before their first frame like widgets made in code.
TEST_F(Widgets, LayoutsPlaceEveryAdWidget) {
    engine::ui::UiSystem& ui = engine::ui::Install(engine_);
    // Must come before Build, because the layout refers to the widget classes by name.
    RegisterAdWidgetComponents();
    const engine::ui::LayoutResult built = engine::ui::LayoutLoader(ui).Build("Widgets.json", R"({
      "name": "Widgets", "rect": {"anchor": "stretch"},
      "components": [{"class": "AdShowIcon"}, {"class": "AdShowSideBar"}, {"class": "AdShowTurn"},
                     {"class": "AdShowDesktop"}, {"class": "AdShowNotBtnView"},
                     {"class": "AdShowView", "policyButton": "policy", "emailText": "mail"},
                     {"class": "AdaptScreen", "formTransForm": "form"},
                     {"class": "ZoAutomaticPollingAd", "button": "reward"},
                     {"class": "ZoADMask", "View": "mask"}],
      "children": [
        {"name": "policy", "components": [{"class": "Button"}]},
        {"name": "mail", "components": [{"class": "Text"}]},
        {"name": "form", "rect": {"anchor": "stretch"}},
        {"name": "reward", "components": [{"class": "Button"}]},
        {"name": "mask"}]})");
    // Stops the test here on a failed build, since the root is dereferenced on the next line.
    ASSERT_TRUE(built.ok()) << built.error;
    engine::GameObject* widgets = engine_.Instantiate(*built.root);
    Frame();

    EXPECT_EQ(host_->Count("onChannelInfo"), 5);  // icon, side bar, turn, strip, inset
    EXPECT_EQ(host_->Count("onHasShortcutInstalled"), 1);
    EXPECT_EQ(host_->Count("showIconNavtive"), 1);
    // The mask hides its view and the polling widget hides its button on the first frame, which
    // shows that both fields were bound in the copy.
    EXPECT_FALSE(widgets->transform().Find("mask")->activeSelf());
    EXPECT_FALSE(widgets->transform().Find("reward")->activeSelf());
    // The copied strip must point at the mail text under the copy and not at the one in the built
    // layout it was made from.
    EXPECT_EQ(widgets->GetComponent<AdShowView>()->emailText.get(),
              widgets->transform().Find("mail")->GetComponent<engine::ui::Text>());
}

TEST_F(Widgets, TheMaskHidesBeforeTheFirstFrame) {
    auto* mask = Widget<ZoADMask>("Mask");
    // The view is assigned after the component was added. That works because adding the component
    // hides nothing yet; the view goes when the frame runs.
    mask->View = engine_.CreateGameObject("View");
    EXPECT_TRUE(mask->View->activeSelf());
    Frame();
    EXPECT_FALSE(mask->View->activeSelf());
}

namespace {
// Prepares a polling widget and its button, and runs the first frame, after which the button is
// hidden until a SetAutoVideoAd answer arrives. The two sit on separate objects, so hiding the
// button leaves the poller active to count time.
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
    // Calls the click handlers directly, so it does not check that the button is visible.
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
    // A failed video starts the wait just as a finished one does. The clock runs from this answer:
    // at 29.5 seconds the button is still hidden, at 30.5 it is back.
    Answer("callFail", "closed early");
    engine_.Advance(29.5);
    EXPECT_FALSE(Shown());
    engine_.Advance(1.0);
    EXPECT_TRUE(Shown());
}

// With a cycle of 0 the button does not return by itself, even 120 seconds after the result. Only
// a new SetAutoVideoAd answer shows it again.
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
    // Sixty seconds is twelve times the cycle, so a timer started by the click would have brought
    // the button back. The five seconds count only from the result.
    engine_.Advance(60.0);
    EXPECT_FALSE(Shown());  // no result yet
    Answer("callMsg", "ok");
    engine_.Advance(5.1);
    EXPECT_TRUE(Shown());
}

TEST_F(Poller, ATimeThatIsNoWholeNumberKeepsTheCycle) {
    Answer("SetAutoVideoAd", "30");
    engine::LogCapture log;
    // The visibility argument still takes effect although the time is rejected: the button hides,
    // and the cycle stays at the 30 set before.
    poller_->OnChengeShow(false, "2.5");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(poller_->cycleTime(), 30);
    EXPECT_TRUE(log.Contains("is not a whole number"));
}
