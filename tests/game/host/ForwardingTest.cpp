// Receiver messages that belong to other components: forwarded when the
// component is in the scene, logged and ignored when it is not.
#include <string>
#include <utility>
#include <vector>

#include "BridgeFixture.h"
#include "game/host/ZoADMask.h"
#include "game/host/ZoAutomaticPollingAd.h"

namespace fake {

// Stands in for a component of another screen: records the messages it gets by name.
class MessageRecorder : public engine::Component {
public:
    // Pairs of method and argument in order of arrival, so tests can check both the translation of
    // a message and its sequence.
    std::vector<std::pair<std::string, std::string>> received;
    // Takes every method name, so a wrongly forwarded message shows up as an unexpected entry
    // instead of vanishing.
    bool ReceiveMessage(std::string_view method, const std::string& argument) override {
        received.emplace_back(method, argument);
        return true;
    }
};

// These types exist only in this test, so the receiver has to reach them through the name given to
// the macro and not through the C++ type. The namespace keeps them apart from other classes of the
// same name.
class ZoPrivacyPolicy final : public MessageRecorder {
    ENGINE_COMPONENT(ZoPrivacyPolicy)
};
class ADCanvasInfo final : public MessageRecorder {
    ENGINE_COMPONENT(ADCanvasInfo)
};
class ADCanvasIconInfo final : public MessageRecorder {
    ENGINE_COMPONENT(ADCanvasIconInfo)
};

}  // namespace fake

using Received = std::vector<std::pair<std::string, std::string>>;

// Follows eight host messages to two recorders. Ad data is passed on unchanged under another
// method name, hiding becomes onCallNativeClose, and data that is no JSON object stops at the
// receiver with a log line.
TEST_F(BridgeFixture, NativeAdMessagesGoToTheAdViews) {
    CreateReceiver();
    auto* view = engine_.CreateGameObject("AdCanvas")->AddComponent<fake::ADCanvasInfo>();
    auto* icon = engine_.CreateGameObject("AdIcon")->AddComponent<fake::ADCanvasIconInfo>();
    icon->gameObject().SetActive(false);  // hidden views still count
    engine::LogCapture log;

    Answer("callNaviteData", R"({"code":200})");
    Answer("callNaviteData", "not json");
    Answer("hideNavite", "");
    Answer("callIconNaviteData", R"({"code":200})");
    // Valid JSON, but an array and not an object, so it is refused just like the broken text sent
    // to the other view.
    Answer("callIconNaviteData", "[]");
    Answer("hideIconNavite", "");
    Answer("IconSetActive", "true");
    Answer("IconSetActive", "yes");

    EXPECT_EQ(view->received,
              (Received{{"showNativeAD", R"({"code":200})"}, {"onCallNativeClose", ""}}));
    // IconSetActive is normalised on the way: "true" stays true and any other text, here "yes",
    // arrives as "false".
    EXPECT_EQ(icon->received, (Received{{"showNativeAD", R"({"code":200})"},
                                        {"onCallNativeClose", ""},
                                        {"setIconShow", "true"},
                                        {"setIconShow", "false"}}));
    EXPECT_EQ(log.Count("接受到调用命令================>"), 2);
    EXPECT_TRUE(log.HasLine("原生加载失败"));
    EXPECT_TRUE(log.HasLine("原生ICON加载失败"));
}

TEST_F(BridgeFixture, NativeAdMessagesWithoutTheViewsAreLogged) {
    CreateReceiver();
    engine::LogCapture log;
    Answer("callNaviteData", R"({"code":200})");
    Answer("hideNavite", "");
    Answer("callIconNaviteData", R"({"code":200})");
    Answer("IconSetActive", "true");
    Answer("hideIconNavite", "");
    // The ICON text has that word in the middle, so it does not match the first search. Together 4
    // + 1 accounts for the five messages sent.
    EXPECT_EQ(log.Count("请添加广告预制体"), 4);
    EXPECT_EQ(log.Count("请添加ICON广告预制体"), 1);
}

TEST_F(BridgeFixture, ThePrivacySceneIsAskedToJumpOrToShowItself) {
    CreateReceiver();
    auto* privacy = engine_.CreateGameObject("Privacy")->AddComponent<fake::ZoPrivacyPolicy>();
    // The comparison is case-sensitive: "jump" opens the game, while "Jump" falls through to
    // showing the privacy scene.
    Answer("callSHowPP", "jump");
    Answer("callSHowPP", "Jump");
    EXPECT_EQ(privacy->received, (Received{{"openGame", ""}, {"showPPScene", ""}}));
}

TEST_F(BridgeFixture, OpenPrivacyPolicyLoadsThePrivacyScene) {
    // Registered first so that loading whichever scene comes first would fail the check. The
    // message text plays no part in choosing the scene.
    engine_.scenes().Add("Gate", [](engine::Engine&) {});
    engine_.scenes().Add("ZoPrivacyPolicy",
                         [](engine::Engine& e) { e.CreateGameObject("PolicyRoot"); });
    CreateReceiver();
    Answer("OpenPrivacyPolicy", "whatever");
    EXPECT_EQ(engine_.activeSceneName(), "ZoPrivacyPolicy");
}

TEST_F(BridgeFixture, AdDetailsCanvasIsCreatedUnderTheReceiver) {
    CreateReceiver();
    engine::LogCapture log;
    Answer("ADDetailsShow", "");
    EXPECT_TRUE(log.HasLine("没有添加广告UI!"));

    // The earlier failure is not remembered: once the template is registered, the same message
    // succeeds. The path in the lookup proves that the canvas is a child of the receiver.
    engine_.resources().RegisterTemplate(
        "Prefabs/AdCanvas", [](engine::Engine& e) { return e.CreateTemplate("AdCanvas"); });
    Answer("ADDetailsShow", "");
    EXPECT_NE(engine_.Find("ClientIdeMessage/AdCanvas"), nullptr);
}

TEST_F(BridgeFixture, OperateEventsOpenTheirPanelsUnderTheOperateObject) {
    CreateReceiver();
    engine::GameObject* rain = engine_.CreateTemplate("FDYPanel");
    engine::GameObject* props = engine_.CreateTemplate("FDPanel");
    props->SetActive(false);  // a template saved hidden still opens shown
    // Templates are set after the receiver exists, because the operate object is created along
    // with it.
    Operate()->LBR = rain;
    Operate()->RP = props;
    engine::LogCapture log;

    Answer("callAcceptOperate", "Random props");
    Answer("callAcceptOperate", "Random props");
    // Differs from the known event only in its first letter, and must open nothing.
    Answer("callAcceptOperate", "lucky bag rain");
    Answer("callAcceptOperate", "Lucky bag rain");

    std::vector<std::string> opened;
    for (engine::GameObject* child : Operate()->transform().children()) {
        EXPECT_TRUE(child->activeSelf());
        opened.push_back(child->name);
    }
    // Repeating an event opens a second copy and does not reuse the first. Copies keep the plain
    // template name, and children are listed in the order they were opened.
    EXPECT_EQ(opened, (std::vector<std::string>{"FDPanel", "FDPanel", "FDYPanel"}));
    EXPECT_TRUE(log.HasLine("接收到类型Random props,请求显示"));
    EXPECT_EQ(log.Count("随机道具事件处理"), 2);
    EXPECT_EQ(log.Count("福袋雨事件处理"), 1);
}

// The event is logged before the template matters, so the log line appears although no child is
// added.
TEST_F(BridgeFixture, AnOperateEventWithoutItsTemplateOpensNothing) {
    CreateReceiver();
    engine::LogCapture log;
    Answer("callAcceptOperate", "Lucky bag rain");
    EXPECT_TRUE(log.HasLine("福袋雨事件处理"));
    EXPECT_TRUE(Operate()->transform().children().empty());
}

TEST_F(BridgeFixture, TheMaskAndThePollerReceiveTheirMessages) {
    CreateReceiver();
    engine::GameObject* maskView = engine_.CreateGameObject("MaskView");
    auto* mask = engine_.CreateGameObject("Mask")->AddComponent<ZoADMask>();
    mask->View = maskView;
    engine::GameObject* button = engine_.CreateGameObject("PollButton");
    auto* poller = engine_.CreateGameObject("Poller")->AddComponent<ZoAutomaticPollingAd>();
    poller->button = button;
    // Within this frame both components hide the objects they were given, which is the starting
    // state the messages have to change.
    Frame();
    EXPECT_FALSE(maskView->activeSelf());
    EXPECT_FALSE(button->activeSelf());

    // Shown by hand so that the hiding done by abMask can be seen; otherwise the check would pass
    // without any message.
    maskView->SetActive(true);
    Answer("abMask", "anything");
    Answer("SetAutoVideoAd", "30");
    EXPECT_FALSE(maskView->activeSelf());
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(poller->cycleTime(), 30);
}

TEST_F(BridgeFixture, MaskAndPollerMessagesWithoutTheirComponentsAreIgnored) {
    CreateReceiver();
    engine::LogCapture log;
    Answer("abMask", "");
    Answer("SetAutoVideoAd", "30");
    EXPECT_TRUE(log.Contains("abMask: no ZoADMask"));
    EXPECT_TRUE(log.Contains("SetAutoVideoAd: no ZoAutomaticPollingAd"));
}
