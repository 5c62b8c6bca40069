/*
 * Checks the object tree: activity inherited from ancestors, poses composed through parents,
 * reparenting, sibling order, turning, and lookups by name, path, component type and tag. Each
 * test builds a small tree in its own engine and compares against values worked out by hand. Those
 * values assume left-handed axes with +Z forward and +X right, and angles in degrees.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"

using engine::Engine;
using engine::GameObject;

namespace {
// Compares each component within 1e-4, because rotations leave small float errors that an exact
// comparison would reject. A failure prints both vectors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}
}  // namespace

TEST(Hierarchy, ActiveInHierarchyFollowsAncestors) {
    Engine engine;
    GameObject* root = engine.CreateGameObject("root");
    GameObject* mid = engine.CreateGameObject("mid", root);
    GameObject* leaf = engine.CreateGameObject("leaf", mid);
    mid->SetActive(false);
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(engine.Find("leaf"), nullptr);  // finding sees active objects only
    // Switching mid back on is enough, since leaf's own flag stayed true throughout.
    mid->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_EQ(engine.Find("leaf"), leaf);
    // A name with slashes is followed as a path from the root down.
    EXPECT_EQ(engine.Find("root/mid/leaf"), leaf);
}

TEST(Hierarchy, WorldPoseComposesThroughParents) {
    Engine engine;
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().SetLocalEulerAngles({0, 90, 0});  // forward (+Z) turns to +X
    parent->transform().localScale = glm::vec3(2.0f);
    GameObject* child = engine.CreateGameObject("child", parent);
    child->transform().localPosition = {0, 0, 1};

    ExpectNear(parent->transform().forward(), {1, 0, 0});
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the quarter turn
    // makes it (2, 0, 0), and the parent's position gives (12, 0, 0).
    ExpectNear(child->transform().position(), {12, 0, 0});
    // A point on the turning axis is only scaled and moved: (0, 1, 0) becomes (0, 2, 0), then (10,
    // 2, 0).
    ExpectNear(parent->transform().TransformPoint({0, 1, 0}), {10, 2, 0});
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction takes the rotation alone; the parent's scale of 2 and its position leave no
    // trace.
    ExpectNear(parent->transform().TransformDirection({0, 0, 1}), {1, 0, 0});

    child->transform().SetPosition({10, 0, -4});
    // The inverse path: the world offset from the parent is (0, 0, -4), undoing the turn gives (4,
    // 0, 0), and dividing by the scale gives (2, 0, 0).
    ExpectNear(child->transform().localPosition, {2, 0, 0});
}

TEST(Hierarchy, SetParentKeepsWorldPoseOrLocalPose) {
    Engine engine;
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform().localPosition = {5, 0, 0};
    GameObject* a = engine.CreateGameObject("a");
    a->transform().localPosition = {1, 2, 3};
    GameObject* b = engine.CreateGameObject("b");
    b->transform().localPosition = {1, 2, 3};

    // With true the world position stays, so the local one must become (-4, 2, 3). With false the
    // local position stays and the parent's 5 is added to x.
    a->transform().SetParent(parent, true);
    b->transform().SetParent(parent, false);
    ExpectNear(a->transform().position(), {1, 2, 3});
    ExpectNear(b->transform().position(), {6, 2, 3});
}

TEST(Hierarchy, SiblingOrderAndSetAsLast) {
    Engine engine;
    GameObject* canvas = engine.CreateGameObject("canvas");
    GameObject* first = engine.CreateGameObject("first", canvas);
    GameObject* second = engine.CreateGameObject("second", canvas);
    GameObject* third = engine.CreateGameObject("third", canvas);
    first->transform().SetAsLastSibling();
    EXPECT_EQ(canvas->transform().children(), (std::vector<GameObject*>{second, third, first}));
    // Indices count from zero among the siblings, so the last of three is 2.
    EXPECT_EQ(first->transform().GetSiblingIndex(), 2);
    third->transform().SetSiblingIndex(0);
    EXPECT_EQ(canvas->transform().children(), (std::vector<GameObject*>{third, second, first}));
}

TEST(Hierarchy, LookAtAndRotate) {
    Engine engine;
    GameObject* o = engine.CreateGameObject("o");
    o->transform().localPosition = {0, 0, 0};
    o->transform().LookAt({0, 0, -5});
    ExpectNear(o->transform().forward(), {0, 0, -1});
    o->transform().LookAt({3, 0, 0});
    ExpectNear(o->transform().forward(), {1, 0, 0});
    ExpectNear(o->transform().right(), {0, 0, -1});  // left-handed: right of +X-facing is -Z

    GameObject* r = engine.CreateGameObject("r");
    r->transform().Rotate({0, 90, 0});
    // Turns accumulate: two quarter turns make a half turn, and forward goes from +Z through +X to
    // -Z.
    r->transform().Rotate({0, 90, 0});
    ExpectNear(r->transform().forward(), {0, 0, -1});
    // The same facing could also be written as (180, 0, 180); the plain yaw form is expected here.
    ExpectNear(r->transform().eulerAngles(), {0, 180, 0});
}

// The camera rig's orbit: a quarter turn about the world up axis through a
// pivot carries the position round the pivot and turns the facing with it.
TEST(Hierarchy, RotateAroundTurnsPositionAndFacingAboutThePivot) {
    Engine engine;
    GameObject* o = engine.CreateGameObject("o");
    o->transform().localPosition = {2, 1, 0};
    // The offset from the pivot is (1, 1, 0). The turn takes its x part to -Z and keeps the
    // height, giving (0, 1, -1), or (1, 1, -1) with the pivot added. The axis has length 2 to show
    // that its length does not matter.
    o->transform().RotateAround({1, 0, 0}, {0, 2, 0}, 90);
    ExpectNear(o->transform().position(), {1, 1, -1});  // left-handed: +X turns to -Z
    ExpectNear(o->transform().forward(), {1, 0, 0});
    // The opposite turn, this time with a unit axis, must restore both position and facing.
    o->transform().RotateAround({1, 0, 0}, {0, 1, 0}, -90);
    ExpectNear(o->transform().position(), {2, 1, 0});
    ExpectNear(o->transform().forward(), {0, 0, 1});
}

TEST(Hierarchy, ComponentQueriesAcrossTheTree) {
    struct Marker : engine::Component {
        ENGINE_COMPONENT(Marker)
        int id = 0;
    };
    Engine engine;
    GameObject* root = engine.CreateGameObject("root");
    GameObject* child = engine.CreateGameObject("child", root);
    GameObject* hidden = engine.CreateGameObject("hidden", root);
    child->AddComponent<Marker>()->id = 1;
    hidden->AddComponent<Marker>()->id = 2;
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The search begins at the object itself: child carries the Marker and root has none.
    EXPECT_EQ(child->GetComponentInParent<Marker>()->id, 1);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST(Hierarchy, TagsFindActiveObjectsOnly) {
    Engine engine;
    GameObject* a = engine.CreateGameObject("a");
    GameObject* b = engine.CreateGameObject("b");
    GameObject* c = engine.CreateGameObject("c");
    for (GameObject* o : {a, b, c}) o->SetTag("Surrender");
    b->SetActive(false);
    EXPECT_EQ(engine.FindGameObjectsWithTag("Surrender"), (std::vector<GameObject*>{a, c}));
    engine.Destroy(a);
    // A destroy pending this frame already hides the object from the census.
    EXPECT_EQ(engine.FindGameObjectsWithTag("Surrender"), (std::vector<GameObject*>{c}));
    // No frame has run since the Destroy; a is skipped as pending and b as inactive, which leaves
    // c.
    EXPECT_EQ(engine.FindWithTag("Surrender"), c);
}
