/*
 * Exercises the receiver's life and the way host answers find their requests. Rewarded videos and
 * the privacy text each have a single slot, while yes/no, channel, image and ad-parameter requests
 * wait in queues by kind. A test typically creates the receiver, makes requests through Control,
 * plays the host with Answer and then reads the recorders. Others cover a second receiver, missing
 * templates, a scene change and which message names are accepted.
 */
#include <optional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "engine/ui/UiSystem.h"
#include "game/host/ClientIdeSystem.h"

namespace {

// Records what one waiting request received.
template <class T>
struct Received {
    // Stays empty until an answer comes, so a received false or null differs from no answer at
    // all.
    std::optional<T> value;
    int calls = 0;
    // The returned callback holds a pointer to this object, so the recorder must stay in place for
    // as long as its request can still be answered.
    auto Callback() {
        return [this](const T& v) {
            value = v;
            ++calls;
        };
    }
};

}  // namespace

TEST_F(BridgeFixture, TheReceiverRegistersPersistsAndSaysReady) {
    engine::LogCapture log;
    ClientIdeMessage* receiver = CreateReceiver();
    EXPECT_EQ(ClientIdeMessage::Instance(), receiver);
    EXPECT_TRUE(log.HasLine("赋值自身instance"));
    EXPECT_EQ(host_->commands(), (std::vector<HostCommand>{{"onReady", ""}}));
    ASSERT_NE(Operate(), nullptr);
    EXPECT_EQ(receiver->initChannel, Channel::Null);
    EXPECT_EQ(receiver->platform, Platform::Null);

    engine_.scenes().Add("Menu", [](engine::Engine& e) { e.CreateGameObject("MenuRoot"); });
    engine_.LoadScene("Menu");
    Frame();
    EXPECT_EQ(engine_.activeSceneName(), "Menu");
    // The same pointer as before the scene change shows that the receiver was carried over, not
    // built anew.
    EXPECT_EQ(ClientIdeMessage::Instance(), receiver);
    EXPECT_NE(engine_.Find("ClientIdeMessage"), nullptr);
}

TEST_F(BridgeFixture, MissingTemplatesAreLoggedAndTheReceiverStillWorks) {
    // A separate engine is needed because the fixture's own engine already has the templates
    // registered.
    engine::Engine bare;  // no templates registered
    auto host = TestHost::Install(bare);
    engine::LogCapture log;
    bare.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    EXPECT_TRUE(log.HasLine("没有添加隐私政策UI!"));
    EXPECT_TRUE(log.Contains("Prefabs/ZoOperate"));
    EXPECT_EQ(host->commands(), (std::vector<HostCommand>{{"onReady", ""}}));
}

TEST_F(BridgeFixture, ASecondReceiverDestroysItselfAndTheFirstKeepsItsRequests) {
    ClientIdeMessage* first = CreateReceiver();
    Received<ChannelObj> channel;
    ClientIdeSystem::Control("onChannelInfo", ClientIdeSystem::ChannelCallback(channel.Callback()));

    engine::LogCapture log;
    engine::GameObject* copy = engine_.CreateGameObject("ClientIdeMessage");
    copy->AddComponent<ClientIdeMessage>();
    EXPECT_TRUE(log.HasLine("销毁自身"));
    // Runs a frame before the checks, by which time the copy must be gone and the first receiver
    // still registered.
    Frame();
    EXPECT_EQ(ClientIdeMessage::Instance(), first);
    EXPECT_EQ(host_->Count("onReady"), 1);
    // Passing true counts inactive objects too, so a copy that was merely switched off would be
    // noticed.
    EXPECT_EQ(engine_.FindObjectsOfType<ClientIdeMessage>(true).size(), 1u);

    Answer("callChannel", R"({"safeSize":12})");
    ASSERT_EQ(channel.calls, 1);
    EXPECT_EQ(channel.value->safeSize, 12);
}

// Two rewarded requests in flight share the one slot: the first answer goes
// to the second requester, the second answer finds the slot empty.
TEST_F(BridgeFixture, TheRewardedSlotHoldsOnlyTheLatestRequest) {
    CreateReceiver();
    Received<bool> first, second;
    ClientIdeSystem::Control("ADShowVideo", "Coins", true,
                             ClientIdeSystem::BoolCallback(first.Callback()));
    // Without the test flag this is a different overload, yet it replaces the callback stored by
    // the first call.
    ClientIdeSystem::Control("ADShowVideo", "Brawns",
                             ClientIdeSystem::BoolCallback(second.Callback()));
    engine::LogCapture log;

    Answer("callMsg", "ok");
    // The slot was emptied by the success, so this failure reaches no callback, but its text is
    // still logged.
    Answer("callFail", "x");

    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.value, true);
    EXPECT_EQ(first.calls, 0);
    EXPECT_TRUE(log.HasLine("接收成功"));
    EXPECT_TRUE(log.HasLine("err：x"));
}

TEST_F(BridgeFixture, AnEmptySuccessIsIgnoredAndTheRequestKeepsWaiting) {
    CreateReceiver();
    Received<bool> video;
    ClientIdeSystem::Control("ADShowVideo", "sign", true,
                             ClientIdeSystem::BoolCallback(video.Callback()));
    engine::LogCapture log;
    // The success line is logged even for an empty message, but the callback stays in the slot
    // until callFail delivers false.
    Answer("callMsg", "");
    EXPECT_EQ(video.calls, 0);
    EXPECT_TRUE(log.HasLine("接收成功"));
    Answer("callFail", "closed");
    EXPECT_EQ(video.calls, 1);
    EXPECT_EQ(video.value, false);
}

// The slot is emptied before the callback runs, so a callback may ask again.
TEST_F(BridgeFixture, ARewardedCallbackMayRequestTheNextVideo) {
    CreateReceiver();
    int results = 0;
    ClientIdeSystem::BoolCallback again = [&](bool) { ++results; };
    ClientIdeSystem::Control("ADShowVideo", "Draws", true, ClientIdeSystem::BoolCallback([&](bool) {
                                 ++results;
                                 // Asks again from inside the callback. If the slot were emptied
                                 // after the call, this new request would be wiped out and the
                                 // second answer would leave the count at 1.
                                 ClientIdeSystem::Control("ADShowVideo", "Draws", true, again);
                             }));
    Answer("callMsg", "ok");
    Answer("callMsg", "ok");
    EXPECT_EQ(results, 2);
    EXPECT_EQ(host_->Count("TestADShowVideo"), 2);
}

// Answers serve the oldest request of their own kind, whatever arrives in between.
TEST_F(BridgeFixture, QueuedAnswersAreMatchedByKindInOrder) {
    CreateReceiver();
    Received<bool> shortcutA, shortcutB;
    Received<ChannelObj> channel;
    Received<SpriteRef> image;
    ClientIdeSystem::Control("onHasShortcutInstalled",
                             ClientIdeSystem::BoolCallback(shortcutA.Callback()));
    ClientIdeSystem::Control("onChannelInfo", ClientIdeSystem::ChannelCallback(channel.Callback()));
    // A different command from the first shortcut question, but it waits in the same yes/no queue,
    // so the order of asking decides who gets which answer.
    ClientIdeSystem::Control("onInstallShortcut",
                             ClientIdeSystem::BoolCallback(shortcutB.Callback()));
    ClientIdeSystem::Control("CustomizeImg", 3, ClientIdeSystem::SpriteCallback(image.Callback()));

    // Answers the request made last, showing that the kinds do not block one another. The index 1
    // in the answer overrides the requested 3.
    Answer("callImgArr", "1_Zorl_");
    Answer("callBool", "true");
    // An empty channel text still counts as an answer and uses up the request, unlike an empty
    // callMsg.
    Answer("callChannel", "");
    Answer("callBool", "false");

    EXPECT_EQ(image.value, defaultPictures_[0]);
    EXPECT_EQ(shortcutA.value, true);
    EXPECT_EQ(shortcutB.value, false);
    EXPECT_EQ(channel.calls, 1);
    // Nothing waits any more: later answers reach nobody.
    Answer("callBool", "true");
    Answer("callChannel", "");
    // One call each for the two shortcut requests and the channel request makes 3; the two late
    // answers add nothing.
    EXPECT_EQ(shortcutA.calls + shortcutB.calls + channel.calls, 3);
}

TEST_F(BridgeFixture, YesNoAnswersAreTrueOnlyForExactlyTrue) {
    CreateReceiver();
    struct Case {
        const char* text;
        bool expected;
    };
    for (const Case c :
         {Case{"true", true}, Case{"True", false}, Case{"TRUE", false}, Case{" true", false},
          Case{"false", false}, Case{"", false}, Case{"1", false}}) {
        // A fresh recorder for each text. Its request must be answered before the recorder goes
        // out of scope, which the assertion on calls confirms.
        Received<bool> answer;
        ClientIdeSystem::Control("onHasShortcutInstalled",
                                 ClientIdeSystem::BoolCallback(answer.Callback()));
        Answer("callBool", c.text);
        ASSERT_EQ(answer.calls, 1) << c.text;
        EXPECT_EQ(*answer.value, c.expected) << '"' << c.text << '"';
    }
}

TEST_F(BridgeFixture, ThePrivacyTextSlotPassesEvenAnEmptyText) {
    CreateReceiver();
    Received<std::string> text;
    ClientIdeSystem::Control("YinSiZhengCeVal", ClientIdeSystem::StringCallback(text.Callback()));
    engine::LogCapture log;
    Answer("callYSVal", "");
    EXPECT_TRUE(log.HasLine("没有接收到参数"));
    EXPECT_EQ(text.value, "");
    // The empty text has already used up the slot, so this second answer reaches nobody and the
    // count stays at 1.
    Answer("callYSVal", "policy");
    EXPECT_EQ(text.calls, 1);
}

TEST_F(BridgeFixture, AdParametersAnswerOnlyAValidObject) {
    CreateReceiver();
    Received<RpkADInfo> info;
    ClientIdeSystem::Control("getAdInfo", ClientIdeSystem::RpkAdCallback(info.Callback()));
    engine::LogCapture log;
    // Empty text, a JSON null and broken JSON are all logged, and none of them uses up the waiting
    // request.
    Answer("callRpkAdInfo", "");
    Answer("callRpkAdInfo", "null");
    Answer("callRpkAdInfo", "{bad");
    EXPECT_EQ(info.calls, 0);
    EXPECT_EQ(log.Count("未获取到参数"), 2);
    EXPECT_EQ(log.Count("callRpkAdInfo: not JSON"), 1);

    Answer("callRpkAdInfo",
           R"({"bannerInterval":30,"BannerId":"b1","AdMask":true,"AdvideoText":"watch"})");
    ASSERT_EQ(info.calls, 1);
    EXPECT_EQ(info.value->bannerInterval, 30);
    EXPECT_EQ(info.value->BannerId, "b1");
    EXPECT_TRUE(info.value->AdMask);
    EXPECT_EQ(info.value->AdvideoText, "watch");
    // A field absent from the object keeps its empty default.
    EXPECT_EQ(info.value->NativeId, "");
}

// Sends twenty known method names and one unknown. A single refusal in the log therefore proves
// that all twenty were accepted, even with an empty argument.
TEST_F(BridgeFixture, EveryReceiverMethodIsReachableByMessage) {
    CreateReceiver();
    engine::LogCapture log;
    for (const char* method :
         {"callMsg",        "callFail",          "callChannel",         "callImgArr",
          "callBool",       "callYSVal",         "callRpkAdInfo",       "callAcceptOperate",
          "callSHowPP",     "OpenPrivacyPolicy", "SetAutoVideoAd",      "abMask",
          "callNaviteData", "hideNavite",        "callIconNaviteData",  "hideIconNavite",
          "IconSetActive",  "ADDetailsShow",     "AdjustCanvasScalers", "AgentVivoAd"})
        host_->Answer(method, "");
    host_->Answer("DeleteAllProgress", "");
    Frame();
    EXPECT_EQ(log.Count("not accepted by ClientIdeMessage"), 1);
    EXPECT_TRUE(log.Contains("DeleteAllProgress not accepted"));
}

TEST_F(BridgeFixture, DefaultPicturesNamedInTheLayoutAreLoaded) {
    engine::ui::UiSystem& ui = engine::ui::Install(engine_);
    ui.sprites().Add(
        engine::ui::MakeSprite("Images/StartBg.png", std::make_shared<engine::PixelImage>(8, 8)));
    // Has to come before CreateReceiver, which builds the operate object from this template. The
    // picture is given by name, and the library already holds a sprite of that name.
    engine_.resources().RegisterTemplate("Prefabs/ZoOperate", [](engine::Engine& e) {
        engine::GameObject* root = e.CreateTemplate("ZoOperate");
        root->AddComponent<ZoOperateFunction>()->customizeImgNames = {"Images/StartBg.png"};
        return root;
    });
    CreateReceiver();
    Received<SpriteRef> image;
    ClientIdeSystem::Control("CustomizeImg", 1, ClientIdeSystem::SpriteCallback(image.Callback()));
    Answer("callImgArr", "1_Zorl_");
    ASSERT_TRUE(image.value.has_value());
    // Compares pointers: the answer must be the library's own sprite and not a copy of it.
    EXPECT_EQ(*image.value, ui.sprites().Find("Images/StartBg.png"));
}
