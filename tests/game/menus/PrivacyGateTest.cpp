// The privacy gate of the first scene, the health-advice screen, the privacy
// scene that passes straight on, the host's callSHowPP, and the privacy-text view.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/host/ZoPPDetails.h"
#include "game/host/ZoPrivacyPolicy.h"

namespace {

// Plays the game's start from build index 0 and checks how saved consent, taps and host messages
// decide which screen is shown and which scene follows. Consent is a settings string: with the
// exact value the gate goes on to the health advice and then to StartScene, and without it the
// policy stays up until the player accepts. Tests that need a saved consent must write it before
// StartGame, because the gate reads it as it starts. Later groups skip the gate, create the
// managers themselves and send host messages to reach the privacy scene or the privacy-text view.
class PrivacyGate : public MenuWorld {
protected:
    /// Starts the game at build index 0 and lets the gate take its first frame.
    void StartGame() {
        engine.LoadScene(0);
        Frames(2);
        ASSERT_EQ(scene(), "FirstScene");
    }
    // Returns the place of the first equal command in the order sent, or -1 if there is none, so
    // that tests can compare when two commands went out.
    int IndexOf(const HostCommand& command) const {
        const auto& all = host->commands();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == command) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(PrivacyGate, FirstStartShowsThePolicyAndAcceptingMovesOnAfterOneAndAHalfSeconds) {
    StartGame();
    EXPECT_TRUE(Shown("ZoPP/ppView"));
    EXPECT_FALSE(Shown("ZoPP/hdView"));
    // The host must not hear that the game was entered before the player has accepted.
    EXPECT_FALSE(host->Sent("onEnterGame", ""));

    Tap("ZoPP/onEnter");
    EXPECT_EQ(Saved().GetString("Agree to the privacy policy"), "Agreed");
    const int enter = IndexOf({"onEnterGame", ""});
    ASSERT_GE(enter, 0);
    EXPECT_EQ(host->commands().back(), (HostCommand{"onChannelInfo", ""}));
    // The channel request is the last command, and its index must lie beyond that of onEnterGame:
    // the host is told of the entry first and asked for its record afterwards.
    EXPECT_GT(static_cast<int>(host->commands().size()) - 1, enter);
    EXPECT_FALSE(Shown("ZoPP/ppView"));
    EXPECT_TRUE(Shown("ZoPP/hdView"));
    EXPECT_FALSE(Shown("ZoPP/AGE"));

    // The host never answers the channel request: the scene changes all the same.
    Advance(1.45);
    EXPECT_EQ(scene(), "FirstScene");
    // Brings the wait since the tap to 1.55 seconds, just past the delay of one and a half; at
    // 1.45 the scene had not yet changed.
    Advance(0.1);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(scene(), "StartScene");
    ASSERT_NE(ClientIdeMessage::Instance(), nullptr);  // made in the first scene, still there
    EXPECT_EQ(host->Count("onReady"), 1);
}

// The saved string is what an earlier run left in the settings; policyShown says whether the gate
// still has to ask.
struct ConsentCase {
    const char* name;
    const char* saved;
    bool policyShown;
};

class GateConsent : public PrivacyGate, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(GateConsent, OnlyTheExactSavedValueSkipsThePolicy) {
    // Written before StartGame, because the gate decides on its first frames which view to show.
    engine.settings().SetString("Agree to the privacy policy", GetParam().saved);
    StartGame();
    EXPECT_EQ(Shown("ZoPP/ppView"), GetParam().policyShown);
    EXPECT_EQ(Shown("ZoPP/hdView"), !GetParam().policyShown);
    EXPECT_EQ(host->Sent("onEnterGame", ""), !GetParam().policyShown);
    // Longer than the 1.5 second delay, so the accepted case has moved on, while an unanswered
    // policy keeps the player in the first scene however long it waits.
    Advance(1.6);
    EXPECT_EQ(scene(), GetParam().policyShown ? "FirstScene" : "StartScene");
}

INSTANTIATE_TEST_SUITE_P(Saved, GateConsent,
                         ::testing::Values(ConsentCase{"Agreed", "Agreed", false},
                                           ConsentCase{"LowerCase", "agreed", true},
                                           ConsentCase{"UpperCase", "AGREED", true},
                                           ConsentCase{"Empty", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A null author or number means that its line is expected to be hidden, just as a null badge means
// no badge.
struct BadgeCase {
    const char* name;
    const char* channel;
    const char* badge;  // sprite shown, nullptr: badge hidden
    const char* author;
    const char* number;
};

class HealthScreen : public PrivacyGate, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(HealthScreen, ShowsTheRatingBadgeAndTheRegistrationLinesTheHostSends) {
    // With consent already saved the gate opens straight on the health advice, where the badge and
    // the registration lines are.
    engine.settings().SetString("Agree to the privacy policy", "Agreed");
    StartGame();
    // Answer every channel request waiting so far (the gate's is the last one).
    for (int i = 0; i < host->Count("onChannelInfo"); ++i) Channel(GetParam().channel);
    Frames(1);
    const BadgeCase& c = GetParam();
    EXPECT_EQ(Shown("ZoPP/AGE"), c.badge != nullptr);
    if (c.badge) {
        EXPECT_EQ(Find("ZoPP/AGE")->GetComponent<engine::ui::Image>()->spriteName(), c.badge);
    }
    EXPECT_EQ(Shown("ZoPP/SCI_author"), c.author != nullptr);
    EXPECT_EQ(Shown("ZoPP/SCI_number"), c.number != nullptr);
    if (c.author) {
        EXPECT_EQ(Find("ZoPP/SCI_author")->GetComponent<engine::ui::Text>()->text, c.author);
    }
    if (c.number) {
        EXPECT_EQ(Find("ZoPP/SCI_number")->GetComponent<engine::ui::Text>()->text, c.number);
    }
}

// The number in AGE picks the sprite: 1 gives Age8, 3 gives Age16 and 4 gives Age18, while 0 and 5
// show no badge. The author and number lines are independent of the badge and of each other; a key
// missing from the record hides its line.
INSTANTIATE_TEST_SUITE_P(
    Ratings, HealthScreen,
    ::testing::Values(
        BadgeCase{"Age3", R"({"AGE":3,"SCIauthor":"Brawn team","SCInumber":"2026SR01"})",
                  "images/Age16.png", "Brawn team", "2026SR01"},
        BadgeCase{"Age1", R"({"AGE":1})", "images/Age8.png", nullptr, nullptr},
        BadgeCase{"Age4", R"({"AGE":4,"SCInumber":"N-4"})", "images/Age18.png", nullptr, "N-4"},
        BadgeCase{"Age0", R"({"AGE":0,"SCIauthor":"Only the author"})", nullptr, "Only the author",
                  nullptr},
        BadgeCase{"Age5", R"({"AGE":5})", nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The path is the button to tap, and the command is the one the host should receive, with an empty
// argument.
struct GateButtonCase {
    const char* name;
    const char* path;
    const char* command;
};

class GateButtons : public PrivacyGate, public ::testing::WithParamInterface<GateButtonCase> {};

TEST_P(GateButtons, ExitAndPolicyAskTheHostAndLeaveTheConsentUnsaved) {
    StartGame();
    host->Clear();
    Tap(GetParam().path);
    // The whole list is compared, so the tap must send this one command and nothing besides.
    EXPECT_EQ(host->commands(), (std::vector<HostCommand>{{GetParam().command, ""}}));
    // Two seconds exceed the delay that follows an acceptance, so a button that wrongly counted as
    // one would have changed the scene by now.
    Advance(2.0);
    EXPECT_EQ(scene(), "FirstScene");
    EXPECT_TRUE(Shown("ZoPP/ppView"));
    // Asks for the key rather than its value: declining must not write even an empty consent.
    EXPECT_FALSE(engine.settings().HasKey("Agree to the privacy policy"));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GateButtons,
    ::testing::Values(GateButtonCase{"Exit", "ZoPP/onExit", "ADShowQuit"},
                      GateButtonCase{"HostPolicy", "ZoPP/showPP", "YinSiZhengCe"},
                      GateButtonCase{"PolicyText", "ZoPP/show", "YinSiZhengCeVal"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The host sends the game back through the privacy scene ------------------------------

struct ShowPPCase {
    const char* name;
    // Handed to the host message unchanged; the comparison with "jump" is case-sensitive.
    const char* argument;
    std::vector<std::string> scenes;  // loaded after the message, in order
};

class ShowPP : public PrivacyGate, public ::testing::WithParamInterface<ShowPPCase> {};

TEST_P(ShowPP, JumpGoesToTheStartSceneAndAnythingElsePassesThroughThePrivacyScene) {
    // The gate is not run here, so the receiver has to be created by hand before a message can
    // arrive.
    CreateManagers();
    engine.LoadScene("MainScene");
    Frames(2);
    // Forgets the load of MainScene, leaving just the scenes that the message causes.
    scenesLoaded.clear();
    host->Answer("callSHowPP", GetParam().argument);
    // Three frames are enough for the longer route, which loads the privacy scene and then the
    // start scene.
    Frames(3);
    EXPECT_EQ(scenesLoaded, GetParam().scenes);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
}

// "Jump" with a capital is not the keyword and takes the longer route, as the empty argument does.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ShowPP,
    ::testing::Values(ShowPPCase{"Jump", "jump", {"StartScene"}},
                      ShowPPCase{"OtherCase", "Jump", {"ZoPrivacyPolicy", "StartScene"}},
                      ShowPPCase{"Empty", "", {"ZoPrivacyPolicy", "StartScene"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The component sits on a bare object and its operations are called by name, without the scene
// around it. A true result means that the name was recognised.
TEST_F(PrivacyGate, ThePrivacySceneOperationsSaveTheConsentAndAskTheHost) {
    CreateManagers();
    auto* policy = engine.CreateGameObject("Policy")->AddComponent<ZoPrivacyPolicy>();
    host->Clear();
    EXPECT_TRUE(policy->ReceiveMessage("showPP", ""));
    EXPECT_TRUE(policy->ReceiveMessage("onExit", ""));
    EXPECT_EQ(host->commands(),
              (std::vector<HostCommand>{{"YinSiZhengCe", ""}, {"ADShowQuit", ""}}));
    // Called last because it leaves for the start scene: the consent is saved at once, and the
    // scene is checked after a frame.
    EXPECT_TRUE(policy->ReceiveMessage("onEnter", ""));
    EXPECT_EQ(Saved().GetString("Agree to the privacy policy"), "Agreed");
    Frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
}

// Same route as callSHowPP with an empty argument, but reached by another message. No scene was
// loaded beforehand, so the list needs no clearing.
TEST_F(PrivacyGate, OpenPrivacyPolicyPassesStraightOnToTheStartScene) {
    CreateManagers();
    host->Answer("OpenPrivacyPolicy", "");
    Frames(3);
    EXPECT_EQ(scenesLoaded, (std::vector<std::string>{"ZoPrivacyPolicy", "StartScene"}));
}

// ---- The privacy-text view under the receiver --------------------------------------------

class PrivacyText : public MenuWorld {
protected:
    // The view is not created here: it arrives with the managers, from the templates registered by
    // MenuWorld, and is looked up after one frame.
    ZoPPDetails* View() {
        CreateManagers();
        Frames(1);
        return engine.FindObjectOfType<ZoPPDetails>(true);
    }
};

TEST_F(PrivacyText, ShowsTheHostsTextAtTheTopAndKeepsItWhenTheAnswerIsMinusOne) {
    ZoPPDetails* details = View();
    ASSERT_NE(details, nullptr);
    // The view may be persistent itself or hang under a persistent root; either way it outlives a
    // scene change.
    EXPECT_TRUE(details->gameObject().persistent() ||
                details->gameObject().transform().root()->persistent());
    // The test dereferences these three references from here on, so an unbound one has to stop it
    // now.
    ASSERT_TRUE(details->View && details->contetText && details->scrollView);
    EXPECT_FALSE(details->View->activeSelf());

    details->show();
    EXPECT_EQ(host->Last(), (HostCommand{"YinSiZhengCeVal", ""}));
    std::string longText;
    // Sixty lines make a text long enough to scroll, so that top and bottom are different places.
    for (int i = 0; i < 60; ++i)
        longText += "Line of the policy number " + std::to_string(i) + ".\n";
    host->Answer("callYSVal", longText);
    Frames(2);
    EXPECT_TRUE(details->View->activeSelf());
    EXPECT_EQ(details->contetText->text, longText);
    EXPECT_FLOAT_EQ(details->scrollView->verticalNormalizedPosition(), 1.0f);

    // Scrolls to the bottom first; otherwise the check for position 1 after reopening would pass
    // even if nothing had moved the text back.
    details->scrollView->SetVerticalNormalizedPosition(0.0f);
    details->show();
    // An answer of "-1" brings no new text: the view keeps the earlier one but still returns to
    // the top.
    host->Answer("callYSVal", "-1");
    Frames(2);
    EXPECT_EQ(details->contetText->text, longText);
    EXPECT_FLOAT_EQ(details->scrollView->verticalNormalizedPosition(), 1.0f);

    Tap("ZoPPDetails/hide");
    EXPECT_FALSE(details->View->activeSelf());
}

TEST_F(PrivacyText, IsBuiltInTheLanguageOfTheRun) {
    // Set before the scene loads, since both the gate and the text view take their language when
    // they are built.
    engine.systemLanguage = engine::SystemLanguage::ChineseSimplified;
    engine.LoadScene(0);
    Frames(2);
    engine::GameObject* title = Find("ZoPPDetails/View/title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::ui::Text>()->text, "隐私政策");
    EXPECT_EQ(Find("ZoPP/onEnter/label")->GetComponent<engine::ui::Text>()->text, "同意");
}

// The screen is the size in pixels; reference and match are the scaler settings expected for it.
struct ScreenCase {
    const char* name;
    glm::vec2 screen;
    glm::vec2 reference;
    float match;
};

class PrivacyTextScreen : public PrivacyText, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(PrivacyTextScreen, FitsItsReferenceToTheScreensOrientation) {
    // The size has to be set before View builds the screen, because the scaler's values are
    // checked right after that.
    engine::ui::Find(engine)->SetScreenSize(GetParam().screen);
    ZoPPDetails* details = View();
    ASSERT_NE(details, nullptr);
    auto* scaler = details->gameObject().GetComponent<engine::ui::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, GetParam().reference);
    EXPECT_EQ(scaler->matchWidthOrHeight, GetParam().match);
}

// Both cases put 576 reference units along the 1080 pixel side; the reference turns with the
// screen, and the match flips from 1 to 0.
INSTANTIATE_TEST_SUITE_P(Screens, PrivacyTextScreen,
                         ::testing::Values(ScreenCase{"Landscape", {2400, 1080}, {1024, 576}, 1.0f},
                                           ScreenCase{"Portrait", {1080, 2400}, {576, 1024}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
