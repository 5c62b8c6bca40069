// The world matrix kept by Transform between calls must always equal the product of
// the local matrices up the chain, whatever was written since (fields written
// directly, a parent moved, a reparenting, a value written back unchanged).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Transform;

namespace {

/// The world matrix built from scratch, as the chain of local matrices.
glm::mat4 Rebuilt(const Transform& transform) {
    glm::mat4 m = transform.LocalMatrix();
    for (const GameObject* at = transform.parent(); at; at = at->transform().parent())
        m = at->transform().LocalMatrix() * m;
    return m;
}

struct Chain {
    Engine engine;
    GameObject* root = engine.CreateGameObject("root");
    GameObject* mid = engine.CreateGameObject("mid", root);
    GameObject* leaf = engine.CreateGameObject("leaf", mid);
    GameObject* other = engine.CreateGameObject("other");

    Chain() {
        root->transform().localPosition = {1, 2, 3};
        mid->transform().localRotation = Transform::EulerToQuat({0, 90, 0});
        mid->transform().localPosition = {0, 0, 5};
        leaf->transform().localScale = {2, 2, 2};
        leaf->transform().localPosition = {1, 0, 0};
        other->transform().localPosition = {-10, 0, 0};
    }
};

struct Change {
    const char* name;
    std::function<void(Chain&)> apply;
};

}  // namespace

TEST(WorldMatrix, FollowsEveryKindOfChangeUpTheChain) {
    const Change changes[] = {
        {"root field written", [](Chain& c) { c.root->transform().localPosition.x += 4.0f; }},
        {"mid turned", [](Chain& c) {
             c.mid->transform().localRotation = Transform::EulerToQuat({0, 30, 10});
         }},
        {"root scaled", [](Chain& c) { c.root->transform().localScale = {1, 3, 1}; }},
        {"leaf set in world", [](Chain& c) { c.leaf->transform().SetPosition({7, 7, 7}); }},
        {"mid moved to another parent",
         [](Chain& c) { c.mid->transform().SetParent(c.other, false); }},
        {"leaf detached", [](Chain& c) { c.leaf->transform().SetParent(nullptr, false); }},
        {"root written back unchanged",
         [](Chain& c) { c.root->transform().localPosition = glm::vec3(1, 2, 3); }},
        {"negative zero written", [](Chain& c) { c.mid->transform().localPosition.x = -0.0f; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Chain chain;
        // Read first, so that every level holds a kept matrix before the change.
        for (GameObject* object : {chain.root, chain.mid, chain.leaf})
            ASSERT_EQ(object->transform().LocalToWorld(), Rebuilt(object->transform()));
        change.apply(chain);
        for (GameObject* object : {chain.leaf, chain.mid, chain.root, chain.other}) {
            SCOPED_TRACE(object->name);
            EXPECT_EQ(object->transform().LocalToWorld(), Rebuilt(object->transform()));
            const Transform& t = object->transform();
            const glm::vec3 expected =
                t.parent() ? glm::vec3(Rebuilt(t.parent()->transform()) *
                                       glm::vec4(t.localPosition, 1.0f))
                           : t.localPosition;
            EXPECT_EQ(t.position(), expected);
        }
    }
}

TEST(WorldMatrix, AChildReadFirstStillSeesItsParentMoveLater) {
    Chain chain;
    const glm::vec3 before = chain.leaf->transform().position();
    chain.mid->transform().LocalToWorld();  // mid kept, then changed behind its back
    chain.root->transform().localPosition += glm::vec3(0, 10, 0);
    EXPECT_FLOAT_EQ(chain.leaf->transform().position().y, before.y + 10.0f);
}
