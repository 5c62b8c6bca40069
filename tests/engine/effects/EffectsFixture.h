#pragma once
// An engine with physics and a hero at the origin facing +Z, walls to hit, and
// effects whose hit hook is overridden the way the game extends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/effects/ModelSwapEffect.h"
#include "engine/effects/MovingEffect.h"
#include "engine/effects/RayEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"

namespace effects_test {

using namespace engine;

constexpr double kFrame = 0.02;  // one physics step per frame

/// What a game's hook saw: the hit object's name and the hit point.
struct HookCall {
    std::string object;
    glm::vec3 point;
};

/// The three kinds as a game extends them: the override only records.
template <class Kind>
class Hooked : public Kind {
public:
    std::shared_ptr<Component> Clone() const override { return std::make_shared<Hooked>(*this); }
    std::vector<HookCall> calls;
    /// Whether the kind had handled the hit (impact or replacement shown) when the hook ran.
    std::vector<bool> handledFirst;

protected:
    void OnEffectHit(Collider& other, const glm::vec3& point) override {
        calls.push_back({other.gameObject().name, point});
        handledFirst.push_back(HandledNow());
    }

private:
    bool HandledNow() const {
        if constexpr (std::is_same_v<Kind, ModelSwapEffect>)
            return this->replacement && this->replacement->activeSelf() &&
                   !this->model->activeSelf();
        else
            return this->impact && this->impact->activeSelf();
    }
};

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() : physics(PhysicsWorld::Install(engine)) {
        hero = engine.CreateGameObject("Hero");
        hero->AddComponent<SphereCollider>()->radius = 0.5f;
    }

    /// A box `size` metres at `position` on `layer`.
    GameObject* Wall(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                     int layer = 0) {
        GameObject* wall = engine.CreateGameObject(name);
        wall->layer = layer;
        wall->transform().SetPosition(position);
        wall->AddComponent<BoxCollider>()->size = size;
        return wall;
    }

    /// An inactive effect object under the hero, at `localPosition`, with an
    /// inactive child "Impact" carrying a particle system.
    template <class Kind>
    Hooked<Kind>* EffectObject(const std::string& name,
                               glm::vec3 localPosition = {0.0f, 0.0f, 0.0f}) {
        GameObject* object = engine.CreateGameObject(name, hero);
        object->SetActive(false);
        object->transform().localPosition = localPosition;
        auto* effect = object->AddComponent<Hooked<Kind>>();
        GameObject* impact = engine.CreateGameObject("Impact", object);
        impact->AddComponent<ParticleSystem>()->playOnAwake = false;
        impact->SetActive(false);
        if constexpr (std::is_same_v<Kind, ModelSwapEffect>)
            effect->replacement = impact;
        else
            effect->impact = impact;
        return effect;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }

    Engine engine;
    PhysicsWorld& physics;
    GameObject* hero = nullptr;
};

}  // namespace effects_test
