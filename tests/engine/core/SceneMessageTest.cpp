/*
 * Drives a small engine by hand to check requests that take effect in a later frame: scene loads,
 * messages sent by name and asynchronous asset loads. The main tests make a request, check that
 * nothing has changed yet, call RunFrame and then look at the result. Requests that name something
 * unknown must leave a log entry and change nothing, which LogCapture makes visible. Receiver
 * stands at the far end of the message path and keeps what reaches it in order.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Stores calls as text, so one comparison checks the methods, their arguments and their order.
struct Receiver : engine::Component {
    ENGINE_COMPONENT(Receiver)
    std::vector<std::string> received;
    void callMsg(const std::string& arg) { received.push_back("callMsg:" + arg); }
    void callFail() { received.push_back("callFail"); }
    bool ReceiveMessage(std::string_view method, const std::string& arg) override {
        // Built on the first call and shared by all receivers. Only names listed here can be
        // reached by a message, and the table takes methods with or without the string argument.
        static const engine::MethodTable<Receiver> table{{"callMsg", &Receiver::callMsg},
                                                         {"callFail", &Receiver::callFail}};
        return table.Call(*this, method, arg);
    }
};
}  // namespace

TEST(Scenes, LoadTakesEffectAtEndOfFrameAndKeepsPersistentObjects) {
    Engine engine;
    std::vector<std::string> loaded;
    // Scenes are numbered in the order they are added, so Gate is 0 and MainScene is 1.
    engine.scenes().Add("Gate", [](Engine& e) { e.CreateGameObject("gate-object"); });
    engine.scenes().Add("MainScene", [](Engine& e) { e.CreateGameObject("menu-object"); });
    engine.sceneLoaded().Add([&](const std::string& name, int index) {
        loaded.push_back(name + "#" + std::to_string(index));
    });
    engine.LoadScene(0);
    // The first load also waits for the end of a frame. Without this call Find would not yet see
    // gate-object.
    engine.RunFrame(kFrame);
    // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
    // where a plain pointer would dangle.
    Ref<GameObject> gateObject(engine.Find("gate-object"));
    GameObject* keeper = engine.CreateGameObject("ClientIdeMessage");
    engine.CreateGameObject("child", keeper);
    // Only the parent is marked. The child must survive the load through its place below it.
    engine.DontDestroyOnLoad(keeper);

    engine.LoadScene("MainScene");
    EXPECT_EQ(engine.activeSceneName(), "Gate");  // not before the frame ends
    EXPECT_TRUE(gateObject);
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.activeSceneName(), "MainScene");
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_FALSE(gateObject);
    EXPECT_NE(engine.Find("ClientIdeMessage"), nullptr);
    EXPECT_NE(engine.Find("ClientIdeMessage/child"), nullptr);
    EXPECT_NE(engine.Find("menu-object"), nullptr);
    // The callback runs once per finished load, the first included, with the name and the index of
    // the new scene.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Gate#0", "MainScene#1"}));
}

TEST(Scenes, UnknownSceneLogsAndChangesNothing) {
    Engine engine;
    engine.scenes().Add("MainScene", [](Engine& e) { e.CreateGameObject("menu-object"); });
    engine.LoadScene("MainScene");
    engine.RunFrame(kFrame);
    // Capturing starts after the good load, so the count below covers only the two bad requests.
    engine::LogCapture capture;
    engine.LoadScene("MainMenu");
    // Only index 0 exists, so this fails by number as the line before fails by name.
    engine.LoadScene(7);
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.activeSceneName(), "MainScene");
    EXPECT_NE(engine.Find("menu-object"), nullptr);
    EXPECT_TRUE(capture.Contains("MainMenu"));
    EXPECT_EQ(capture.Count("scene"), 2);
}

TEST(Messages, DeliveredNextFrameInOrderFromAnyThread) {
    Engine engine;
    auto* receiver = engine.CreateGameObject("ClientIdeMessage")->AddComponent<Receiver>();
    std::thread host([&] {
        engine.SendMessage("ClientIdeMessage", "callMsg", "ok");
        engine.SendMessage("ClientIdeMessage", "callFail", "");
    });
    // Joining first puts both messages in the queue before the frame runs, and keeps the check on
    // received from racing with the sender.
    host.join();
    EXPECT_TRUE(receiver->received.empty());
    engine.RunFrame(kFrame);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"callMsg:ok", "callFail"}));
}

// The first message finds no object, the second finds the object but no such method. Both must be
// named in the log.
TEST(Messages, UnknownObjectOrMethodIsLoggedAndIgnored) {
    Engine engine;
    auto* receiver = engine.CreateGameObject("ClientIdeMessage")->AddComponent<Receiver>();
    engine::LogCapture capture;
    engine.SendMessage("Nobody", "callMsg", "x");
    engine.SendMessage("ClientIdeMessage", "Destroy", "x");  // not in the table
    engine.RunFrame(kFrame);
    EXPECT_TRUE(receiver->received.empty());
    EXPECT_TRUE(capture.Contains("Nobody"));
    EXPECT_TRUE(capture.Contains("Destroy"));
}

TEST(Resources, TemplatesAndTypedAssetsLoadOnceMissingGivesNothing) {
    Engine engine;
    int builds = 0;
    // The counter shows how often the template is really built. Three loads of the same path must
    // leave it at 1.
    engine.resources().RegisterTemplate("Prefabs/AdCanvas", [&](Engine& e) {
        ++builds;
        return e.CreateTemplate("AdCanvas");
    });
    struct Clip {
        std::string path;
    };
    engine.resources().RegisterLoader<Clip>([](engine::Resources&, const std::string& path) {
        // rfind with position 0 matches only at the start, so "Sounds/Button" gives a clip and
        // "Textures/x" gives null.
        return path.rfind("Sounds/", 0) == 0 ? std::make_shared<Clip>(Clip{path}) : nullptr;
    });
    EXPECT_NE(engine.resources().LoadTemplate("Prefabs/AdCanvas"), nullptr);
    EXPECT_EQ(engine.resources().LoadTemplate("Prefabs/AdCanvas"),
              engine.resources().LoadTemplate("Prefabs/AdCanvas"));
    EXPECT_EQ(builds, 1);
    engine::LogCapture capture;
    EXPECT_EQ(engine.resources().LoadTemplate("UI/Nothing"), nullptr);
    EXPECT_EQ(engine.resources().Load<Clip>("Textures/x"), nullptr);
    EXPECT_TRUE(capture.Contains("UI/Nothing"));
    EXPECT_EQ(engine.resources().Load<Clip>("Sounds/Button")->path, "Sounds/Button");

    std::shared_ptr<Clip> later;
    // The callback writes to a local by reference, so `later` must still exist when the frame
    // completes the load.
    engine.resources().LoadAsync<Clip>("Sounds/BGM", [&](std::shared_ptr<Clip> c) { later = c; });
    EXPECT_EQ(later, nullptr);  // completes in a later frame
    engine.RunFrame(kFrame);
    // Has to be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->path, "Sounds/BGM");
}
