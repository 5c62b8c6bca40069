#include <gtest/gtest.h>

#include "Recorder.h"

using engine::Engine;
using engine::GameObject;
using test::Journal;
using test::Recorder;

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

TEST(Lifecycle, CreationEnableStartBeforeFirstUpdateThenDisableAndDestroy) {
    Journal journal;  // outlives the engine, which reports to it while shutting down
    Engine engine;
    GameObject* object = engine.CreateGameObject("hero");
    object->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    journal.Clear();
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));

    journal.Clear();
    object->SetActive(false);
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a.OnDisable"}));

    journal.Clear();
    object->SetActive(true);
    engine.Destroy(object);
    engine.RunFrame(kFrame);
    // Re-enabled, destroyed during the frame: no update after the destroy call, no second Start.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, ComponentOnInactiveObjectWaitsForActivation) {
    Journal journal;  // outlives the engine, which reports to it while shutting down
    Engine engine;
    GameObject* object = engine.CreateGameObject("hidden");
    object->SetActive(false);
    object->AddComponent<Recorder>(&journal, "a");
    engine.RunFrame(kFrame);
    EXPECT_TRUE(journal.entries.empty());

    object->SetActive(true);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Count("a.Start"), 1);
    EXPECT_EQ(journal.Count("a.Update"), 1);
}

TEST(Lifecycle, DestroyOfNeverActivatedComponentSkipsOnDestroy) {
    Journal journal;  // outlives the engine, which reports to it while shutting down
    Engine engine;
    GameObject* object = engine.CreateGameObject("hidden");
    object->SetActive(false);
    object->AddComponent<Recorder>(&journal, "a");
    engine.Destroy(object);
    engine.RunFrame(kFrame);
    EXPECT_TRUE(journal.entries.empty());
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesButKeepsAwake) {
    Journal journal;  // outlives the engine, which reports to it while shutting down
    Engine engine;
    GameObject* object = engine.CreateGameObject("o");
    auto* recorder = object->AddComponent<Recorder>(&journal, "a");
    recorder->SetEnabled(false);
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    journal.Clear();
    recorder->SetEnabled(true);
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : engine::Component {
        ENGINE_COMPONENT(Spawner)
        Journal* journal = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            gameObject().AddComponent<Recorder>(journal, "late");
        }
    };
    Journal journal;  // outlives the engine, which reports to it while shutting down
    Engine engine;
    auto* spawner = engine.CreateGameObject("o")->AddComponent<Spawner>();
    spawner->journal = &journal;
    engine.RunFrame(kFrame);
    // It awakens at once, skips this frame's update and late update, and starts next frame.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    journal.Clear();
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    struct Counter : engine::Component {
        ENGINE_COMPONENT(Counter)
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    struct Case {
        float timeScale;
        double frame;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f, 0.02, 10, 10},  // one step per frame
        {1.0f, 0.05, 4, 10},   // 2.5 steps per frame on average
        {1.0f, 0.01, 10, 5},   // a step every second frame
        {0.0f, 0.02, 10, 0},   // paused: none
        {0.5f, 0.02, 10, 5},   // slow motion
    };
    for (const Case& c : cases) {
        Engine engine;
        engine.time().timeScale = c.timeScale;
        auto* counter = engine.CreateGameObject("o")->AddComponent<Counter>();
        for (int i = 0; i < c.frames; ++i) engine.RunFrame(c.frame);
        EXPECT_EQ(counter->fixed, c.expectedSteps)
            << "scale " << c.timeScale << " frame " << c.frame;
    }
}

TEST(Lifecycle, HierarchyCallbacksVisitParentFirst) {
    Journal journal;  // outlives the engine, which reports to it while shutting down
    Engine engine;
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* child = engine.CreateGameObject("child", parent);
    parent->SetActive(false);
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    parent->SetActive(true);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    journal.Clear();
    parent->SetActive(false);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
}
