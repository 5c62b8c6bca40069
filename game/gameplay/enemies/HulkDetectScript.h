#pragma once
// HulkDetectScript: the brute's detection zone, a trigger child of the brute.
// On every physics step the hero (tagged "Player") stays inside it while the
// brute lives, the brute runs: "Run" on, NavFollow and the navigation agent on
// (it walks the mesh toward the hero), body turned to the hero. Closer than
// `distancemin` it stops instead ("Run" off, NavFollow and agent off), faces the
// hero and fires "Punch"; the punch clip opens the brute's hit box.
// Nothing changes when the hero leaves: the follower keeps what it was last set.
//
// The zone carries its own kinematic body, so that what touches the zone is not
// taken for a hit on the brute.
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "game/gameplay/enemies/HulkEnemyScript.h"
#include "game/gameplay/enemies/NavFollow.h"

class HulkDetectScript final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(HulkDetectScript)

public:
    engine::Ref<engine::Animator> anim;        // looked up in the parents on start
    engine::Ref<engine::NavMeshAgent> nav;     // likewise
    engine::Ref<NavFollow> navFollow;          // likewise
    engine::Ref<HulkEnemyScript> enemyScript;  // likewise
    engine::Ref<engine::GameObject> enemy;     // the brute body (layout)
    engine::Ref<engine::GameObject> player;    // the hero, looked up by tag every frame
    float distance = 0.0f;                     // brute to hero, metres (last step)
    float distancemin = 1.0f;                  // striking distance, metres

    /// Fires "Punch" (for animation events).
    void punch();

    void OnTriggerStay(engine::Collider& other) override;
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    /// Turns the body about the vertical to face `point` (it stays upright).
    void LookAt(const glm::vec3& point);
    void SetChasing(bool chasing);

    static const engine::MethodTable<HulkDetectScript>& Methods();
};
