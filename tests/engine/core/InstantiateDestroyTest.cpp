/*
 * Checks how objects are copied from templates and how they are taken away. Instantiate copies a
 * whole tree with its components, turns references within the tree towards the copies, and wakes
 * the copies while the template stays silent. Destroy marks an object, and the object goes when
 * the frame ends or its delay in game time is over; from then on Ref handles to it equal null.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct Gun : engine::Component {
    ENGINE_COMPONENT(Gun)
    Ref<GameObject> muzzle;                // points inside the template
    Ref<GameObject> target;                // points outside it
    std::vector<Ref<GameObject>> barrels;  // a list inside the template
    int ammo = 0;
    // A visitor sees just the fields named here, so a new field of Gun needs its own line.
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("muzzle", muzzle);
        v.Field("target", target);
        v.Field("barrels", barrels);
        v.Field("ammo", ammo);
    }
};
}  // namespace

TEST(Instantiate, CopiesHierarchyAndRemapsInnerReferences) {
    Engine engine;
    GameObject* outside = engine.CreateGameObject("enemy");
    GameObject* prefab = engine.CreateTemplate("gun");
    GameObject* muzzle = engine.CreateTemplate("muzzle", prefab);
    GameObject* barrel = engine.CreateTemplate("barrel", prefab);
    muzzle->transform().localPosition = {0, 0, 2};
    auto* gun = prefab->AddComponent<Gun>();
    gun->muzzle = muzzle;
    gun->target = outside;
    // One inner and one outer reference in the same list, so remapping has to decide element by
    // element.
    gun->barrels = {barrel, outside};
    gun->ammo = 12;

    GameObject* copy = engine.Instantiate(*prefab);
    auto* copied = copy->GetComponent<Gun>();
    // Stops the test here if the component is missing, as the lines below dereference it.
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, gun);
    EXPECT_EQ(copied->ammo, 12);
    // Find looks below the copy, so this proves that the reference moved to the copy's own muzzle.
    EXPECT_EQ(copied->muzzle.get(), copy->transform().Find("muzzle"));
    EXPECT_NE(copied->muzzle.get(), muzzle);
    EXPECT_EQ(copied->target.get(), outside);
    EXPECT_EQ(copied->barrels[0].get(), copy->transform().Find("barrel"));
    EXPECT_EQ(copied->barrels[1].get(), outside);
    EXPECT_FLOAT_EQ(copied->muzzle->transform().localPosition.z, 2.0f);
    EXPECT_TRUE(copy->inWorld());
    EXPECT_FALSE(prefab->inWorld());
}

TEST(Instantiate, TemplatesGetNoCallbacksAndCopiesDo) {
    test::Journal journal;  // outlives the engine
    Engine engine;
    GameObject* prefab = engine.CreateTemplate("p");
    prefab->AddComponent<test::Recorder>(&journal, "r");
    engine.RunFrame(kFrame);
    // Even a whole frame brings the template no callback.
    EXPECT_TRUE(journal.entries.empty());
    engine.Instantiate(*prefab);
    // Both callbacks come from within Instantiate, as no frame has run since; Start would wait for
    // one.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST(Instantiate, HiddenTemplateCopyWaitsForActivation) {
    test::Journal journal;  // outlives the engine
    Engine engine;
    GameObject* prefab = engine.CreateTemplate("p");
    prefab->AddComponent<test::Recorder>(&journal, "r");
    // The copy takes over this inactive flag, so it is created without waking.
    prefab->SetActive(false);
    GameObject* copy = engine.Instantiate(*prefab);
    EXPECT_TRUE(journal.entries.empty());
    copy->SetActive(true);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST(Instantiate, ParentWithAndWithoutKeepingWorldPosition) {
    Engine engine;
    GameObject* canvas = engine.CreateGameObject("canvas");
    canvas->transform().localPosition = {100, 0, 0};
    GameObject* prefab = engine.CreateTemplate("panel");
    prefab->transform().localPosition = {5, 0, 0};
    GameObject* kept = engine.Instantiate(*prefab, canvas, true);
    GameObject* local = engine.Instantiate(*prefab, canvas, false);
    // Kept in world space: x stays 5, which under a canvas at 100 means a local x of -95. The
    // other copy keeps its local 5 and lands at 105.
    EXPECT_FLOAT_EQ(kept->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(local->transform().position().x, 105.0f);
    // A new child goes to the end of its parent's list, and local was made last.
    EXPECT_EQ(canvas->transform().children().back(), local);
}

TEST(Destroy, IsDeferredToEndOfFrameAndHandlesGoDead) {
    Engine engine;
    GameObject* object = engine.CreateGameObject("o");
    GameObject* child = engine.CreateGameObject("child", object);
    // Only the parent is destroyed below; the child and this component must go with it, and their
    // handles too.
    auto* gun = child->AddComponent<Gun>();
    Ref<GameObject> handle(object);
    Ref<GameObject> childHandle(child);
    Ref<Gun> gunHandle(gun);
    engine.Destroy(object);
    EXPECT_TRUE(handle);  // still there until the frame ends
    EXPECT_TRUE(handle->IsDestroyPending());
    engine.RunFrame(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_TRUE(childHandle == nullptr);
    EXPECT_TRUE(gunHandle == nullptr);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Destroy, DelayedDestroyFollowsScaledTime) {
    Engine engine;
    Ref<GameObject> handle(engine.CreateGameObject("o"));
    engine.Destroy(handle.get(), 1.0f);
    // Set after the Destroy call, yet it still governs the delay: the wait is measured in game
    // time as it passes.
    engine.time().timeScale = 0.5f;
    engine.Advance(1.9);  // 0.95 s of game time
    EXPECT_TRUE(handle);
    engine.Advance(0.2);  // past 1.0 s of game time
    // 2.1 s of real time at half speed make 1.05 s of game time, just over the delay.
    EXPECT_FALSE(handle);
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    test::Journal journal;  // outlives the engine
    Engine engine;
    GameObject* object = engine.CreateGameObject("o");
    auto* recorder = object->AddComponent<test::Recorder>(&journal, "r");
    Ref<test::Recorder> handle(recorder);
    engine.Destroy(recorder);
    engine.RunFrame(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(object->GetComponent<test::Recorder>(), nullptr);
    // The component woke when it was added, so it is owed one OnDestroy. It was marked before its
    // first frame, so no Update comes.
    EXPECT_EQ(journal.Count("r.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("r.Update"), 0);
}
