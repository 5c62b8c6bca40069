// Cars knocked into the air: by a spinner straight up, by a strike also along
// the hero's facing; switched off 3 s after the first hit, paint restored.
#include <cmath>

#include "TrafficWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/enemies/ForceImpact.h"

class CarHit : public TrafficWorld {
protected:
    CarHit() {
        // The hero faces +X, well away from the car's lane.
        hero = Walker(GameTags::Player, {-40, 0, 40});
        hero->transform().SetEulerAngles({0, 90, 0});
        route = Route({{-5, 0, -40}, {-5, 0, 60}, {5, 0, 60}});
        car = Car(*route, 0);
        Step();
        impact = car->GetComponent<ForceImpact>();
        body = car->GetComponent<engine::Rigidbody>();
        Seconds(0.5);  // settled and driving
    }

    glm::vec4 Paint() const {
        return impact->mat->GetComponent<engine::MeshRenderer>()->material.color;
    }

    /// A strike box tagged `tag` appearing around the car.
    engine::GameObject* Strike(std::string_view tag) {
        engine::GameObject* box = engine.CreateGameObject(std::string(tag));
        box->SetTag(std::string(tag));
        box->transform().SetPosition(car->transform().position() + glm::vec3(0, 1, 0));
        auto* zone = box->AddComponent<engine::SphereCollider>();
        zone->isTrigger = true;
        zone->radius = 1.5f;
        return box;
    }

    /// A spinner dropped onto the car's roof.
    void Spinner() {
        engine::GameObject* disc = engine.CreateGameObject("Spinner");
        disc->SetTag(std::string(GameTags::Spinner));
        disc->transform().SetPosition(car->transform().position() + glm::vec3(0, 2.2f, 0));
        disc->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        auto* spin = disc->AddComponent<engine::Rigidbody>();
        spin->mass = 0.1f;
        spin->SetVelocity({0, -10, 0});
    }

    /// Steps until the car's vertical speed jumps (the hit's push), at most `seconds`.
    bool PushedUp(double seconds) {
        const float before = body->velocity().y;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            Step();
            if (body->velocity().y > before + 4.0f) return true;
        }
        return false;
    }

    glm::vec2 Sideways() const { return {body->velocity().x, body->velocity().z}; }

    engine::GameObject* hero;
    engine::GameObject* route;
    engine::GameObject* car;
    ForceImpact* impact;
    engine::Rigidbody* body;
};

TEST_F(CarHit, SpinnerThrowsTheCarStraightUp) {
    const glm::vec4 paint = Paint();
    Spinner();
    ASSERT_TRUE(PushedUp(0.3));
    EXPECT_LT(glm::length(Sideways()), 0.5f);
    EXPECT_EQ(Paint(), glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(impact->par->isPlaying());
    Seconds(3.1);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(Paint(), paint);
}

TEST_F(CarHit, StrikesThrowTheCarUpAndAlongTheHerosFacing) {
    for (const char* tag : {"Punch", "Kick"}) {
        SCOPED_TRACE(tag);
        engine::GameObject* box = Strike(tag);
        ASSERT_TRUE(PushedUp(0.1));
        // up × 100 N and hero forward × 100 N on a 0.25 kg car over one 0.02 s step: 8 m/s each.
        EXPECT_NEAR(body->velocity().y, 8.0f - 9.81f * kStep, 0.6f);
        EXPECT_NEAR(Sideways().x, 8.0f, 0.6f);
        EXPECT_NEAR(Sideways().y, 0.0f, 0.6f);
        EXPECT_EQ(Paint(), glm::vec4(0, 0, 0, 1));
        // A fresh car for the next strike, with this one and its striker gone.
        box->SetActive(false);
        car->SetActive(false);
        car = Car(*route, 0);
        Step();
        impact = car->GetComponent<ForceImpact>();
        body = car->GetComponent<engine::Rigidbody>();
        Seconds(0.5);
    }
}

TEST_F(CarHit, HeroStrikesOfOtherKindsDoNothing) {
    for (const char* tag : {"HPunch", "HKick", "EPunch", "Enemy"}) {
        SCOPED_TRACE(tag);
        engine::GameObject* box = Strike(tag);
        EXPECT_FALSE(PushedUp(0.1));
        EXPECT_NE(Paint(), glm::vec4(0, 0, 0, 1));
        box->SetActive(false);
        Step();
    }
    Seconds(3.2);
    EXPECT_TRUE(car->activeSelf());
}

TEST_F(CarHit, StruckTwiceIsPushedTwiceAndOffThreeSecondsAfterTheFirst) {
    const glm::vec4 paint = Paint();
    engine::GameObject* first = Strike("Punch");
    ASSERT_TRUE(PushedUp(0.1));
    const double firstHit = Now();
    first->SetActive(false);
    Seconds(1.0);
    Strike("Kick");              // where the car flies now
    ASSERT_TRUE(PushedUp(0.1));  // pushed a second time

    double offAt = -1.0;
    while (Now() - firstHit < 4.5) {
        Step();
        if (offAt < 0.0 && !car->activeSelf()) {
            offAt = Now() - firstHit;
            EXPECT_EQ(Paint(), paint);  // restored as it went off
        }
    }
    EXPECT_NEAR(offAt, 3.0, 0.05);
    // The second hit's switch-off finds it off already and leaves it so.
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(Paint(), paint);
}
