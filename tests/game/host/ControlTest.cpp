/*
 * Pins down what the overloads of ClientIdeSystem::Control send to the host and what the receiver
 * keeps for the answer. A table pairs calls with the single command each must produce, and a
 * parameterised test runs its rows against a fresh receiver. Other tests look into the receiver
 * for waiting callbacks, compare log lines and number texts, and fill the request queues past
 * their limit. Two tests leave out the receiver or the host to see what still goes out. Elsewhere
 * the receiver must be created before a request with a callback is made.
 */
#include <functional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "game/host/ClientIdeSystem.h"

namespace {

// Constants of this group do nothing when called. Their declared types pick the Control overload,
// and being non-empty they make a filled slot test as true.
const ClientIdeSystem::BoolCallback kBool = [](bool) {};
const ClientIdeSystem::StringCallback kText = [](const std::string&) {};
const ClientIdeSystem::SpriteCallback kSprite = [](SpriteRef) {};
const ClientIdeSystem::ChannelCallback kChannel = [](const ChannelObj&) {};
const ClientIdeSystem::RpkAdCallback kRpk = [](const RpkADInfo&) {};

struct ControlCase {
    const char* name;
    // Deferred so that the call happens inside the test body, once the receiver exists, and not
    // while the static table is being built.
    std::function<void()> send;
    HostCommand expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures; without
// it the parameter would appear as raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

// Expected values are {command, parameter}. A true test flag puts Test before the command, so
// ADInterstitial becomes TestADInterstitial, and false leaves it alone. An index travels as text,
// 3 as "3". Codes 1 to 8 become named commands whose parameter joins resource, flag and two times
// with underscores: 1, "bgm", false gives PlayMusic with bgm_false_0_0. Arguments left out show up
// as an empty resource, true and 0. The first audio row passes false along with both times and
// expects true in the text.
const ControlCase kControls[] = {
    {"Name", [] { ClientIdeSystem::Control("onLogout"); }, {"onLogout", ""}},
    {"NameParameter",
     [] { ClientIdeSystem::Control("ADShowAlert", "Signed in!"); },
     {"ADShowAlert", "Signed in!"}},
    {"NameIndex", [] { ClientIdeSystem::Control("onReqOperate", 3); }, {"onReqOperate", "3"}},
    {"NameTestTrue",
     [] { ClientIdeSystem::Control("ADInterstitial", true); },
     {"TestADInterstitial", ""}},
    {"NameTestFalse",
     [] { ClientIdeSystem::Control("ADInterstitial", false); },
     {"ADInterstitial", ""}},
    {"NameParameterTest",
     [] { ClientIdeSystem::Control("ADShowNative", "103", true); },
     {"TestADShowNative", "103"}},
    {"NameParameterNoTest",
     [] { ClientIdeSystem::Control("ADShowNative", "101", false); },
     {"ADShowNative", "101"}},
    {"NameParameterTestCallback",
     [] { ClientIdeSystem::Control("ADShowVideo", "Coins", true, kBool); },
     {"TestADShowVideo", "Coins"}},
    {"NameParameterBoolCallback",
     [] { ClientIdeSystem::Control("ADShowVideo", "Random props", kBool); },
     {"ADShowVideo", "Random props"}},
    {"ShortcutQuestion",
     [] { ClientIdeSystem::Control("onHasShortcutInstalled", kBool); },
     {"onHasShortcutInstalled", ""}},
    {"TextCallback",
     [] { ClientIdeSystem::Control("YinSiZhengCeVal", kText); },
     {"YinSiZhengCeVal", ""}},
    {"ParameterSpriteCallback",
     [] { ClientIdeSystem::Control("CustomizeImg", "1", kSprite); },
     {"CustomizeImg", "1"}},
    {"IndexSpriteCallback",
     [] { ClientIdeSystem::Control("CustomizeImg", 2, kSprite); },
     {"CustomizeImg", "2"}},
    {"ChannelCallback",
     [] { ClientIdeSystem::Control("onChannelInfo", kChannel); },
     {"onChannelInfo", ""}},
    {"ParameterChannelCallback",
     [] { ClientIdeSystem::Control("onChannelInfo", "menu", kChannel); },
     {"onChannelInfo", "menu"}},
    {"AdParametersCallback",
     [] { ClientIdeSystem::Control("getAdInfo", kRpk); },
     {"getAdInfo", ""}},
    // Audio route: code, resource, flag, times.
    {"AudioAllArgumentsSendTrue",
     [] { ClientIdeSystem::Control(1, "bgm", false, 1.5f, 2.0f); },
     {"PlayMusic", "bgm_true_1.5_2"}},
    {"AudioLoopFalse",
     [] { ClientIdeSystem::Control(1, "bgm", false); },
     {"PlayMusic", "bgm_false_0_0"}},
    {"AudioResource",
     [] { ClientIdeSystem::Control(2, "Sounds/Button"); },
     {"PlaySound", "Sounds/Button_true_0_0"}},
    {"AudioFlag", [] { ClientIdeSystem::Control(3, true); }, {"OpenMusic", "_true_0_0"}},
    {"AudioFlagFalse", [] { ClientIdeSystem::Control(4, false); }, {"OpenSound", "_false_0_0"}},
    {"AudioStopMusic", [] { ClientIdeSystem::Control(5); }, {"StopMusic", "_true_0_0"}},
    {"AudioStopSound", [] { ClientIdeSystem::Control(6); }, {"StopSound", "_true_0_0"}},
    {"AudioPauseMusic", [] { ClientIdeSystem::Control(7); }, {"PauseMusic", "_true_0_0"}},
    {"AudioPauseSound",
     [] { ClientIdeSystem::Control(8, "bgm", true, 0.25f, 0.0f); },
     {"PauseSound", "bgm_true_0.25_0"}},
};

// BridgeFixture serves TEST_F and so already has the GoogleTest base class; WithParamInterface
// adds the parameter without bringing in a second one.
class ControlOverload : public BridgeFixture, public ::testing::WithParamInterface<ControlCase> {};

}  // namespace

TEST_P(ControlOverload, SendsOneCommandWithItsParameter) {
    CreateReceiver();
    // Creating the receiver sends onReady, which would otherwise stand first in the list compared
    // below.
    host_->Clear();
    GetParam().send();
    // Comparing the whole list also catches a command sent twice or an extra one beside it.
    EXPECT_EQ(host_->commands(), (std::vector<HostCommand>{GetParam().expected}));
}

// GoogleTest needs these names to be unique and free of spaces and punctuation, so name a new row
// with letters and digits.
INSTANTIATE_TEST_SUITE_P(Bridge, ControlOverload, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

// Tries the values just outside both ends, 0 and 9, one of them with a resource. Each must log its
// own complaint, hence the count of 2.
TEST_F(BridgeFixture, AudioCodesOutsideOneToEightSendNothing) {
    CreateReceiver();
    host_->Clear();
    engine::LogCapture log;
    ClientIdeSystem::Control(0);
    ClientIdeSystem::Control(9, "bgm");
    EXPECT_TRUE(host_->commands().empty());
    EXPECT_EQ(log.Count("is not 1..8"), 2);
}

// Where each route keeps its callback: the rewarded slot, or one of the queues.
TEST_F(BridgeFixture, EachRouteKeepsItsCallbackInItsOwnPlace) {
    ClientIdeMessage* receiver = CreateReceiver();
    ClientIdeSystem::Control("onReqOperate", "", kBool);  // not a video: dropped
    EXPECT_FALSE(receiver->Action);
    EXPECT_TRUE(receiver->ActionBool.empty());

    ClientIdeSystem::Control("ADShowVideo", "Random props", kBool);
    EXPECT_TRUE(receiver->Action);
    // The same argument types lost their callback with onReqOperate above, so the command name
    // decides whether a callback is kept.
    ClientIdeSystem::Control("isStartupByShortcut", "", kBool);
    ClientIdeSystem::Control("onInstallShortcut", kBool);
    // Both overloads feed one queue, and nothing has been answered yet, so the two requests are
    // still there.
    EXPECT_EQ(receiver->ActionBool.size(), 2u);
    ClientIdeSystem::Control("CustomizeImg", 1, kSprite);
    EXPECT_EQ(receiver->ActionIMG.size(), 1u);
    ClientIdeSystem::Control("onChannelInfo", kChannel);
    EXPECT_EQ(receiver->ActionCh.size(), 1u);
    ClientIdeSystem::Control("getAdInfo", kRpk);
    EXPECT_EQ(receiver->ActionRpkAd.size(), 1u);
    ClientIdeSystem::Control("YinSiZhengCeVal", kText);
    EXPECT_TRUE(receiver->ActionString);

    // A rewarded command without a callback empties the slot.
    ClientIdeSystem::Control("ADShowVideo", "x");
    EXPECT_FALSE(receiver->Action);
}

TEST_F(BridgeFixture, RoutesLogTheirCommand) {
    CreateReceiver();
    engine::LogCapture log;
    ClientIdeSystem::Control("onReqOperate", 3);
    ClientIdeSystem::Control("onChannelInfo", kChannel);
    ClientIdeSystem::Control("onInstallShortcut", kBool);
    ClientIdeSystem::Control("CustomizeImg", 2, kSprite);
    ClientIdeSystem::Control("getAdInfo", kRpk);
    ClientIdeSystem::Control("YinSiZhengCeVal", kText);
    // Lines are compared in full, spaces included: an empty parameter leaves two spaces after the
    // colon, as for onChannelInfo. The colour depends on the route, and getAdInfo logs a fixed
    // phrase instead of its command name.
    EXPECT_TRUE(log.HasLine(
        "<color=#005aff> ============== Cell: onReqOperate , parame: 3 ============ </color>"));
    EXPECT_TRUE(log.HasLine(
        "<color=#fbff00> ============== Cell: onChannelInfo , parame:  ============ </color>"));
    EXPECT_TRUE(log.HasLine(
        "<color=#fbff00> ============== Cell: onInstallShortcut , parame:  ============ </color>"));
    EXPECT_TRUE(log.HasLine(
        "<color=#fbff11> ============== Cell: CustomizeImg , parame: 2 ============ </color>"));
    EXPECT_TRUE(
        log.HasLine("<color=#fbff00> ============== Cell: 请求AD参数 ============ </color>"));
    EXPECT_TRUE(
        log.HasLine("<color=#fbff00> ============== Cell: YinSiZhengCeVal , parame: 隐私政策内容 "
                    "============ </color>"));
}

// Without a receiver, plain commands still go out; requests that wait for an answer are refused.
TEST_F(BridgeFixture, WithoutAReceiverOnlyPlainCommandsAreSent) {
    engine::LogCapture log;
    ClientIdeSystem::Control("ADShowNative", "106");
    ClientIdeSystem::Control("onReqOperate", "1", kBool);
    ClientIdeSystem::Control("ADShowVideo", "Coins", true, kBool);
    ClientIdeSystem::Control("onChannelInfo", kChannel);
    ClientIdeSystem::Control("onHasShortcutInstalled", kBool);
    ClientIdeSystem::Control("CustomizeImg", 1, kSprite);
    ClientIdeSystem::Control("getAdInfo", kRpk);
    ClientIdeSystem::Control("YinSiZhengCeVal", kText);
    // The callback passed with onReqOperate does not hold that command back, because it is not
    // kept for an answer anyway. The other six calls with a callback are refused, each with one
    // log line.
    EXPECT_EQ(host_->commands(),
              (std::vector<HostCommand>{{"ADShowNative", "106"}, {"onReqOperate", "1"}}));
    EXPECT_EQ(log.Count("no ClientIdeMessage receiver"), 6);
}

TEST_F(BridgeFixture, WithoutAHostCommandsAreDroppedWithAWarning) {
    // Replaces the fixture's host with none. The call must still return normally and name the lost
    // command in its warning.
    ClientIdeSystem::InstallHost(engine_, nullptr);
    engine::LogCapture log;
    ClientIdeSystem::Control("ADShowNative", "106");
    EXPECT_TRUE(log.Contains("no host installed: command ADShowNative dropped"));
}

// The audio rows above show the same number form, with 2.0f as 2. Whole numbers carry no decimal
// point, one third needs eight digits to read back as the same float, and 1e10f switches to an
// exponent with a sign.
TEST(GeneralNumberText, ShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case c :
         {Case{0.0f, "0"}, Case{1.5f, "1.5"}, Case{2.0f, "2"}, Case{0.1f, "0.1"},
          Case{-3.25f, "-3.25"}, Case{1e10f, "1E+10"}, Case{1.0f / 3.0f, "0.33333334"}})
        EXPECT_EQ(ClientIdeSystem::GeneralNumberText(c.value), c.text) << c.value;
}

TEST_F(BridgeFixture, UnansweredRequestsAreCappedAndTheOverflowIsLogged) {
    ClientIdeMessage* receiver = CreateReceiver();
    struct Queue {
        const char* command;
        std::function<void()> request;
        // Reads the size when called, so it sees the queue as it stands after the burst.
        std::function<size_t()> waiting;
    };
    const Queue queues[] = {
        {"onChannelInfo", [] { ClientIdeSystem::Control("onChannelInfo", kChannel); },
         [receiver] { return receiver->ActionCh.size(); }},
        {"CustomizeImg", [] { ClientIdeSystem::Control("CustomizeImg", 1, kSprite); },
         [receiver] { return receiver->ActionIMG.size(); }},
        {"onInstallShortcut", [] { ClientIdeSystem::Control("onInstallShortcut", kBool); },
         [receiver] { return receiver->ActionBool.size(); }},
        {"getAdInfo", [] { ClientIdeSystem::Control("getAdInfo", kRpk); },
         [receiver] { return receiver->ActionRpkAd.size(); }},
    };
    for (const Queue& q : queues) {
        engine::LogCapture log;
        // The host list is not cleared between queues, so what was sent is measured as a
        // difference.
        const int sentBefore = host_->Count(q.command);
        // 300 requests against a limit of 256 leave 300 - 256 = 44 to be dropped, each with its
        // own log line.
        for (int i = 0; i < 300; ++i) q.request();
        EXPECT_EQ(q.waiting(), 256u) << q.command;
        // A request sent but not kept would bring back an answer that a later request of the same
        // kind could take as its own.
        EXPECT_EQ(host_->Count(q.command) - sentBefore, 256) << "a dropped request is not sent";
        EXPECT_EQ(log.Count(std::string("requests wait for an answer; ") + q.command + " dropped"),
                  44)
            << q.command;
    }
}
