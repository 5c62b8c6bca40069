// Model-swapping effects: the first contact replaces the model and is reported
// with the collider; the swap is undone by the next switch-on.
#include "EffectsFixture.h"

namespace effects_test {
namespace {

// A ring 3 m ahead of the hero with a box collider, and bodies that fly into it. The ring has no
// body of its own: the flyers bring the Rigidbody.
class ModelSwapEffectTest : public EffectsTest {
protected:
    ModelSwapEffectTest() {
        // EffectObject returns the ring switched off, so the model and the collider are in place
        // before a test first switches it on.
        ring = EffectObject<ModelSwapEffect>("ShockRing", {0.0f, 1.0f, 3.0f});
        ring->model = engine.CreateGameObject("Ring", &ring->gameObject());
        // The box reaches from z 2.5 to 3.5.
        ring->gameObject().AddComponent<BoxCollider>()->size = {2.0f, 1.0f, 1.0f};
    }

    /// A body at `position` flying towards -Z at 5 m/s.
    GameObject* Flyer(const std::string& name, glm::vec3 position, int layer = 0) {
        GameObject* flyer = engine.CreateGameObject(name);
        flyer->layer = layer;
        flyer->transform().SetPosition(position);
        flyer->AddComponent<SphereCollider>()->radius = 0.3f;
        auto* body = flyer->AddComponent<Rigidbody>();
        // Without gravity the flyer stays at the ring's height. From z 6 it touches at 3.5 + 0.3 =
        // 3.8, after 2.2 m or 0.44 s: 22 of the 40 frames the tests run.
        body->useGravity = false;
        body->SetVelocity({0.0f, 0.0f, -5.0f});
        return flyer;
    }

    Hooked<ModelSwapEffect>* ring;
};

TEST_F(ModelSwapEffectTest, TheFirstContactSwapsTheModelAndReportsTheCollider) {
    struct Case {
        bool trigger;
        const char* note;
    };
    for (const Case& c : {Case{false, "solid"}, Case{true, "trigger"}}) {
        SCOPED_TRACE(c.note);
        // Both cases share one ring, so it is switched off and its calls cleared before the
        // collider changes kind.
        ring->gameObject().SetActive(false);
        ring->calls.clear();
        ring->gameObject().GetComponent<BoxCollider>()->isTrigger = c.trigger;
        GameObject* first = Flyer("EnemyRanged", {0.0f, 1.0f, 6.0f});
        ring->gameObject().SetActive(true);
        // Checked before any frame, so switching on has to show the model by itself.
        EXPECT_TRUE(ring->model->activeSelf());
        EXPECT_FALSE(ring->replacement->activeSelf());
        Frames(40);
        ASSERT_EQ(ring->calls.size(), 1u);
        EXPECT_EQ(ring->calls[0].object, "EnemyRanged");
        EXPECT_TRUE(ring->handledFirst[0]) << "the hook runs after the swap";
        EXPECT_TRUE(ring->swapped());
        EXPECT_FALSE(ring->model->activeSelf());
        EXPECT_TRUE(ring->replacement->GetComponent<ParticleSystem>()->isPlaying());

        // Later contacts are not reported again until the next switch-on.
        GameObject* second = Flyer("Second", {0.0f, 1.0f, 6.0f});
        Frames(40);
        EXPECT_EQ(ring->calls.size(), 1u);
        // Off and on again with no frame between: the swap is undone by the switch itself.
        ring->gameObject().SetActive(false);
        ring->gameObject().SetActive(true);
        EXPECT_FALSE(ring->swapped());
        EXPECT_TRUE(ring->model->activeSelf());
        // Both flyers are removed and a frame is run, so the next case does not meet them.
        engine.Destroy(first);
        engine.Destroy(second);
        Frames(1);
    }
}

TEST_F(ModelSwapEffectTest, ContactsOffItsLayersOrFromItsOwnHeroDoNotSwap) {
    // All layers but 5. The fist stays on layer 0, which the mask allows, so only belonging to the
    // hero can rule it out.
    ring->hitMask = ~Tags::MaskOf(5);
    GameObject* fist =
        engine.CreateGameObject("Fist", hero);  // the hero's own hand reaches into it
    fist->transform().localPosition = {0.0f, 1.0f, 6.0f};
    fist->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* hand = fist->AddComponent<Rigidbody>();
    hand->useGravity = false;
    hand->SetVelocity({0.0f, 0.0f, -5.0f});
    GameObject* ghost = Flyer("Ghost", {0.5f, 1.0f, 6.0f}, 5);
    ring->gameObject().SetActive(true);
    Frames(40);
    // The ghost set out at -5. If it had missed the ring, the checks below would pass without
    // testing the mask.
    EXPECT_GT(ghost->GetComponent<Rigidbody>()->velocity().z, -4.0f) << "it did touch the ring";
    EXPECT_TRUE(ring->calls.empty());
    EXPECT_FALSE(ring->swapped());
    EXPECT_TRUE(ring->model->activeSelf());
}

}  // namespace
}  // namespace effects_test
