// The frame visits only the components that take part in a step, starts them in
// creation order, keeps the cached activity of every object right through
// reparenting, and handles stay dead when a slot is reused.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using test::Journal;
using test::Recorder;

namespace {

// Written without ENGINE_COMPONENT: the engine cannot tell what it overrides,
// so it must call every step.
class HandWritten final : public engine::Component {
public:
    // The journal is borrowed: whoever makes the component must keep the journal alive longer than
    // the engine.
    explicit HandWritten(Journal* journal) : journal_(journal) {}
    std::string_view TypeName() const override { return "HandWritten"; }
    std::shared_ptr<engine::Component> Clone() const override {
        // The copy constructor carries the journal pointer over, so a clone records into the same
        // journal as its source.
        return std::make_shared<HandWritten>(*this);
    }

protected:
    void Update() override { journal_->Add("hand", "Update"); }
    void LateUpdate() override { journal_->Add("hand", "LateUpdate"); }

private:
    Journal* journal_;
};

// A concrete base with an Update and a class below it that adds only LateUpdate.
class Walker : public engine::Component {
    ENGINE_COMPONENT(Walker)
    explicit Walker(Journal* journal) : journal(journal) {}
    // Not private, because Runner's LateUpdate records through the same pointer.
    Journal* journal;

protected:
    void Update() override { journal->Add("walker", "Update"); }
};
// Inherits Walker's Update, so a Runner records "walker.Update" and then "runner.LateUpdate". That
// pair shows that a step overridden in a base class still counts for the class below it.
class Runner final : public Walker {
    ENGINE_COMPONENT(Runner)
    using Walker::Walker;

protected:
    void LateUpdate() override { journal->Add("runner", "LateUpdate"); }
};
// Overrides no step, so it adds nothing to a journal and serves as the component a frame has no
// reason to visit.
class Marker final : public engine::Component {
    ENGINE_COMPONENT(Marker)
};

}  // namespace

TEST(FrameLists, OverriddenStepsAreCalledWhateverWayTheClassIsWritten) {
    Journal journal;  // outlives the engine, whose shutdown still records
    Engine engine;
    engine.CreateGameObject("a")->AddComponent<HandWritten>(&journal);
    engine.CreateGameObject("b")->AddComponent<Runner>(&journal);
    engine.CreateGameObject("c")->AddComponent<Marker>();
    engine.RunFrame(0.01);
    // Steps run phase by phase, not object by object: both Updates come before the first
    // LateUpdate, and within a phase the objects keep their creation order.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"hand.Update", "walker.Update",
                                                         "hand.LateUpdate", "runner.LateUpdate"}));
}

TEST(FrameLists, StartsRunInCreationOrderWhateverTheOrderOfActivation) {
    Journal journal;  // outlives the engine, whose shutdown still records
    Engine engine;
    GameObject* first = engine.CreateGameObject("first");
    // Switched off before its Recorder is added, so that component wakes only at the
    // SetActive(true) below, after "second" has already woken. Activation order is then the
    // reverse of creation order, which is what makes the check on Start meaningful.
    first->SetActive(false);
    first->AddComponent<Recorder>(&journal, "first");
    engine.CreateGameObject("second")->AddComponent<Recorder>(&journal, "second");
    first->SetActive(true);
    // Drops the Awake and OnEnable entries, so that entry 0 is the first thing the frame itself
    // records.
    journal.Clear();
    engine.RunFrame(0.01);
    // An assert rather than an expect, because the lines below index the first two entries.
    ASSERT_GE(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0], "first.Start");
    EXPECT_EQ(journal.entries[1], "second.Start");
}

TEST(FrameLists, ComponentDisabledBeforeItsStartStartsOnceWhenEnabledAgain) {
    Journal journal;  // outlives the engine, whose shutdown still records
    Engine engine;
    auto* recorder = engine.CreateGameObject("a")->AddComponent<Recorder>(&journal, "a");
    // Disabled after waking but before its first frame, so its Start is still owed and must be
    // held back, not lost.
    recorder->SetEnabled(false);
    engine.RunFrame(0.01);
    EXPECT_EQ(journal.Count("a.Start"), 0);
    recorder->SetEnabled(true);
    engine.RunFrame(0.01);
    // Off and on again between frames must not queue a second Start.
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    engine.RunFrame(0.01);
    EXPECT_EQ(journal.Count("a.Start"), 1);
    // Three frames ran and the component was disabled during the first, which leaves two updates.
    EXPECT_EQ(journal.Count("a.Update"), 2);
}

TEST(FrameLists, ComponentDestroyedAtOnceDuringUpdateGetsNothingMore) {
    struct Killer final : engine::Component {
        ENGINE_COMPONENT(Killer)
        Ref<Recorder> target;

    protected:
        // Destroys the target in the middle of the update pass, while the target's own Update is
        // still to come.
        void Update() override { engine().DestroyImmediate(target.get()); }
    };
    Journal journal;  // outlives the engine, whose shutdown still records
    Engine engine;
    engine.CreateGameObject("before")->AddComponent<Recorder>(&journal, "before");
    auto* killer = engine.CreateGameObject("killer")->AddComponent<Killer>();
    // The target is created after the killer on purpose: in creation order its turn comes later in
    // the same pass, so a pass that still held it would call a destroyed component.
    killer->target = engine.CreateGameObject("after")->AddComponent<Recorder>(&journal, "after");
    engine.CreateGameObject("last")->AddComponent<Recorder>(&journal, "last");
    engine.RunFrame(0.01);
    EXPECT_EQ(journal.Count("after.Update"), 0);
    EXPECT_EQ(journal.Count("after.LateUpdate"), 0);
    // Counted while the engine is still alive, so this OnDestroy comes from DestroyImmediate and
    // not from shutdown.
    EXPECT_EQ(journal.Count("after.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("before.Update"), 1);
    // The component right after the destroyed one must keep its turn; a list that closed the gap
    // during the pass could skip it.
    EXPECT_EQ(journal.Count("last.Update"), 1);
    EXPECT_EQ(journal.Count("last.LateUpdate"), 1);
    // The handle is dead although its object "after" was not destroyed, since it refers to the
    // component.
    EXPECT_FALSE(killer->target);
}

TEST(FrameLists, FindObjectsOfTypeKeepsCreationOrderAcrossClasses) {
    Journal journal;  // outlives the engine, whose shutdown still records
    Engine engine;
    auto* walker = engine.CreateGameObject("w1")->AddComponent<Walker>(&journal);
    auto* runner = engine.CreateGameObject("r1")->AddComponent<Runner>(&journal);
    auto* walker2 = engine.CreateGameObject("w2")->AddComponent<Walker>(&journal);
    GameObject* hidden = engine.CreateGameObject("hidden");
    auto* hiddenRunner = hidden->AddComponent<Runner>(&journal);
    hidden->SetActive(false);
    engine.CreateGameObject("m")->AddComponent<Marker>();

    // A query for a base class also returns derived components, merged by creation order and not
    // grouped by class: the Runner stands between the two Walkers.
    EXPECT_EQ(engine.FindObjectsOfType<Walker>(), (std::vector<Walker*>{walker, runner, walker2}));
    // Passing true adds components on inactive objects, in their usual place by creation.
    EXPECT_EQ(engine.FindObjectsOfType<Walker>(true),
              (std::vector<Walker*>{walker, runner, walker2, hiddenRunner}));
    EXPECT_EQ(engine.FindObjectsOfType<Runner>(), (std::vector<Runner*>{runner}));
    EXPECT_EQ(engine.FindObjectOfType<Walker>(), walker);

    engine.Destroy(walker);
    engine.RunFrame(0.01);
    EXPECT_EQ(engine.FindObjectsOfType<Walker>(), (std::vector<Walker*>{runner, walker2}));
    // Three are left: runner, walker2 and the Marker. The hidden Runner is inactive and walker is
    // gone; the transforms of the objects are not counted.
    EXPECT_EQ(engine.FindObjectsOfType<engine::Component>().size(), 3u);
}

TEST(Handles, StayDeadWhenTheirSlotIsReused) {
    Engine engine;
    Ref<GameObject> old = engine.CreateGameObject("old");
    engine.Destroy(old.get());
    // Destroy is deferred, so the slot becomes free only once a frame has ended.
    engine.RunFrame(0.01);
    ASSERT_FALSE(old);
    // Fresh objects take the freed slots; the old handle must not see them.
    std::vector<Ref<GameObject>> fresh;
    // Several objects are made so that the test need not know which slot the engine hands out
    // next.
    for (int i = 0; i < 8; ++i) fresh.emplace_back(engine.CreateGameObject("new"));
    EXPECT_FALSE(old);
    EXPECT_TRUE(old == nullptr);
    for (const auto& ref : fresh) EXPECT_EQ(ref->name, "new");
    Ref<GameObject> copy = fresh[3];
    EXPECT_TRUE(copy == fresh[3]);
    // Handles compare by the object they refer to, so two objects with the same name are still
    // different.
    EXPECT_FALSE(copy == fresh[4]);
}

TEST(CachedActivity, FollowsEveryChangeOfActivationAndParent) {
    Engine engine;
    GameObject* a = engine.CreateGameObject("a");
    GameObject* b = engine.CreateGameObject("b", a);
    GameObject* c = engine.CreateGameObject("c", b);
    GameObject* other = engine.CreateGameObject("other");
    // One change to the tree and the activity expected of a, b and c after it. The steps build on
    // each other, so moving or dropping one changes what the later ones should expect.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool a, b, c;
    };
    const std::vector<Step> steps = {
        {"all active", [] {}, true, true, true},
        {"root off", [&] { a->SetActive(false); }, false, false, false},
        {"middle off under an inactive root", [&] { b->SetActive(false); }, false, false, false},
        {"root on, middle still off", [&] { a->SetActive(true); }, true, false, false},
        {"leaf moved to an active root", [&] { c->transform().SetParent(other); }, true, false,
         true},
        {"leaf moved back under the inactive middle", [&] { c->transform().SetParent(b); }, true,
         false, false},
        {"leaf made a root", [&] { c->transform().SetParent(nullptr); }, true, false, true},
        {"other off", [&] { other->SetActive(false); }, true, false, true},
        {"middle on", [&] { b->SetActive(true); }, true, true, true},
    };
    // All three objects are checked after each change, which also catches a stale value in an
    // object the change should have left alone. With the root back on, for example, a is active, b
    // stays off by its own flag, and c stays off because of b.
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(a->activeInHierarchy(), step.a) << step.what;
        EXPECT_EQ(b->activeInHierarchy(), step.b) << step.what;
        EXPECT_EQ(c->activeInHierarchy(), step.c) << step.what;
    }
    // By now c is a root, so the copy of a holds just a copy of b. It is placed under b, inside
    // the tree it was copied from.
    GameObject* copy = engine.Instantiate(*a, b);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(copy->transform().children()[0]->activeInHierarchy());
    // The change has to travel from a through b and the copy to the copy's child, three levels
    // down.
    a->SetActive(false);
    EXPECT_FALSE(copy->transform().children()[0]->activeInHierarchy());
}

TEST(Systems, RunByOrderThenByAddingAndChangesDuringARunWaitForTheNext) {
    Engine engine;
    std::vector<std::string> ran;
    int late = 0;
    // The callback captures name by value because the parameter is gone once add returns, while
    // ran lives to the end of the test.
    auto add = [&](int order, std::string name) {
        return engine.AddSystem(engine::FramePhase::Render, order,
                                [&ran, name] { ran.push_back(name); });
    };
    add(engine::system_order::kWorld, "world");
    add(engine::system_order::kDefault, "default");
    const int removed = add(engine::system_order::kDefault, "removed");
    add(engine::system_order::kUiDrawList, "ui");
    add(engine::system_order::kWorld, "world2");
    // A system that adds one before itself and removes another while the phase runs.
    engine.AddSystem(engine::FramePhase::Render, engine::system_order::kUiDrawList, [&] {
        ran.push_back("changer");
        // Makes the changes on the first run only; otherwise every frame would add one more
        // "first".
        if (late++ == 0) {
            engine.AddSystem(engine::FramePhase::Render, 0, [&ran] { ran.push_back("first"); });
            engine.RemoveSystem(removed);
        }
    });
    engine.RunFrame(0.01);
    // "removed" is absent already in this frame: a system taken out before its turn does not run.
    // The added "first" sorts ahead of the running system and waits for the next frame. Systems of
    // equal order run as they were added, so "ui" precedes "changer" and "world" precedes
    // "world2".
    EXPECT_EQ(ran, (std::vector<std::string>{"ui", "changer", "world", "world2", "default"}));
    ran.clear();
    engine.RunFrame(0.01);
    EXPECT_EQ(ran,
              (std::vector<std::string>{"first", "ui", "changer", "world", "world2", "default"}));
}
