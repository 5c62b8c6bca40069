/*
 * Builds two kinds of combatant in code: the brute, which chases through a NavMeshAgent, and the
 * fighter, which is driven by a FighterBrain. Both start from the same helpers for the root,
 * upright body, paired capsules, shadow and minimap marker. Each builder then adds its own script
 * and fills that script's references with the child objects it creates, so a new child that a
 * script needs must also be assigned here. Tags are registered first, because the children and hit
 * boxes use them.
 */
#include "game/gameplay/enemies/BruteBuilder.h"

#include <array>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadowCaster.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/enemies/AllyHealthBar.h"
#include "game/gameplay/enemies/FighterBrain.h"
#include "game/gameplay/enemies/HulkDetectScript.h"
#include "game/gameplay/enemies/HulkEnemyScript.h"
#include "game/gameplay/enemies/HumanBehaviourScript.h"
#include "game/gameplay/enemies/HumanScript.h"
#include "game/gameplay/enemies/NavFollow.h"
#include "game/gameplay/hero/BuilderParts.h"
#include "game/gameplay/hero/GameTags.h"

namespace brutes {

namespace {

constexpr const char* kBruteModel = "characters/Brute.glb";
constexpr const char* kFighterModel = "characters/Fighter.glb";
constexpr const char* kBruteController = "animators/Brute.controller.json";
constexpr const char* kFighterController = "animators/Fighter.controller.json";
// Applied to the Body child alone, so the fighter's colliders and hit boxes keep their sizes in
// metres.
constexpr float kFighterScale = 0.72f;  // a person beside the hero-sized brutes

using builder::Child;
using builder::HitBox;
using builder::Rgb;

// `at` is a world position for the feet and `yaw` is in degrees about the vertical axis.
engine::GameObject* Root(engine::Engine& engine, const char* name, glm::vec3 at, float yaw,
                         engine::GameObject* parent) {
    engine::GameObject* root = engine.CreateGameObject(name, parent);
    root->transform().SetPosition(at);
    root->transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    return root;
}

/// A solid capsule and a slightly larger hurt trigger, feet at the origin.
void Capsules(engine::GameObject* owner, float radius, float height) {
    auto* solid = owner->AddComponent<engine::CapsuleCollider>();
    solid->radius = radius;
    solid->height = height;
    // Raising the centre by half the height puts the bottom of the capsule at the owner's origin,
    // where the feet are.
    solid->center = {0.0f, height * 0.5f, 0.0f};
    // Both capsules share a centre, so the extra 0.2 m of height sticks out 0.1 m at each end. For
    // the brute (0.75 by 2.7) the trigger is 0.9 by 2.9 and spans -0.1 to 2.8 m.
    auto* hurt = owner->AddComponent<engine::CapsuleCollider>();
    hurt->isTrigger = true;
    hurt->radius = radius + 0.15f;
    hurt->height = height + 0.2f;
    hurt->center = solid->center;
}

engine::Rigidbody* UprightBody(engine::GameObject* owner) {
    auto* body = owner->AddComponent<engine::Rigidbody>();
    body->mass = 1.0f;
    // Contacts cannot tip the capsule over; turning is left to code.
    body->freezeRotation = true;
    body->drag = 0.5f;
    return body;
}

void Shadow(engine::GameObject* owner, float radius) {
    auto* shadow = owner->AddComponent<engine::BlobShadowCaster>();
    shadow->radius = radius;
    shadow->opacity = 0.55f;
}

void Marker(engine::GameObject* owner, glm::vec4 color) {
    auto* marker = owner->AddComponent<engine::MinimapMarker>();
    marker->color = color;
    marker->iconSize = 0.1f;
}

// Dust at the feet and the knocked-out fighter's haze and stars.
constexpr builder::PuffStyle kPuff{
    {0.4f, 0.8f}, 0.5f, 0.6f, 0.25f, 0.3f, 0.6f, engine::BlendMode::Alpha};

engine::ParticleSystem* Puff(engine::GameObject& object, glm::vec4 color, float size, float speed,
                             int burst, bool looping, float rate) {
    return builder::Puff(object, kPuff, color, size, speed, burst, looping, rate);
}

// Unlit and without a shadow, so the bar's colours do not change with the scene's light.
engine::GameObject* Quad(engine::Engine& engine, engine::GameObject* parent, const char* name,
                         glm::vec3 at, glm::vec2 size, glm::vec4 color) {
    engine::GameObject* quad = Child(engine, parent, name, at);
    quad->transform().localScale = {size.x, size.y, 1.0f};
    auto* renderer = quad->AddComponent<engine::MeshRenderer>();
    renderer->meshName = "Quad";
    renderer->material.color = color;
    renderer->material.lit = false;
    renderer->material.castShadows = false;
    return quad;
}

// The bar hangs 2.25 m above the feet, 0.35 m over the top of the fighter's 1.9 m capsule. It
// takes its range from the script's `startingHealth`, so a different value must be set on the
// script before this call.
void BuildHealthBar(engine::Engine& engine, engine::GameObject* fighter, HumanScript& script) {
    constexpr float kWidth = 1.1f;
    engine::GameObject* bar = Child(engine, fighter, "HealthBar", {0.0f, 2.25f, 0.0f});
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = static_cast<float>(script.startingHealth);
    slider->wholeNumbers = true;
    // Starts the bar full without running the slider's change listeners while the fighter is still
    // being built.
    slider->SetValueWithoutNotify(slider->maxValue);
    // The back quad is 1.18 by 0.2 behind a fill of 1.1 by 0.12, which leaves a rim of 0.04 m on
    // all sides. The 0.01 offset in z keeps the two out of the same plane.
    Quad(engine, bar, "Back", {0.0f, 0.0f, 0.01f}, {kWidth + 0.08f, 0.2f}, Rgb(27, 42, 73));
    engine::GameObject* fill =
        Quad(engine, bar, "Fill", {0.0f, 0.0f, 0.0f}, {kWidth, 0.12f}, Rgb(31, 181, 168));
    auto* drawer = bar->AddComponent<AllyHealthBar>();
    drawer->slider = slider;
    drawer->fill = fill;
    // Must equal the width given to the fill quad, because the drawer overwrites that quad's x
    // scale with this width times the share.
    drawer->width = kWidth;
    script.healthSlider = slider;
}

}  // namespace

// Builds a brute that stands still until its chase components are enabled. `zone` is the radius of
// the detection sphere in metres.
engine::GameObject* BuildBrute(engine::Engine& engine, glm::vec3 at, float yaw, float zone,
                               engine::GameObject* parent) {
    GameTags::Register(engine.tags());
    engine::GameObject* brute = Root(engine, "Brute", at, yaw, parent);
    brute->SetTag(std::string(GameTags::Enemy));
    UprightBody(brute);
    Capsules(brute, 0.75f, 2.7f);
    builder::BuildRigBody(engine, brute, kBruteModel, 0.0f);
    Shadow(brute, 1.1f);
    brute->AddComponent<engine::Animator>()->controller = kBruteController;

    auto* agent = brute->AddComponent<engine::NavMeshAgent>();
    agent->speed = 4.5f;
    agent->acceleration = 12.0f;
    agent->angularSpeed = 360.0f;
    agent->stoppingDistance = 1.6f;
    agent->radius = 0.8f;
    agent->SetEnabled(false);  // the zone starts the chase
    // Disabled along with the agent, so a new brute stays where it was placed.
    brute->AddComponent<NavFollow>()->SetEnabled(false);

    auto* script = brute->AddComponent<HulkEnemyScript>();
    // The Surrender tag sits on a child of its own, since the root already carries the Enemy tag.
    engine::GameObject* surrender = Child(engine, brute, "Surrender", {0.0f, 0.0f, 0.0f});
    surrender->SetTag(std::string(GameTags::Surrender));
    script->Surrender = surrender;
    engine::GameObject* push = Child(engine, brute, "PushDirection", {0.0f, 1.0f, 0.0f});
    // Half a turn about y makes this child's forward point out of the brute's back.
    push->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    script->target = push;
    // Centred 1.25 m ahead, beyond the 0.9 m radius of the brute's own hurt trigger.
    script->Punch = HitBox(engine, brute, "PunchBox", GameTags::EPunch, {0.0f, 1.7f, 1.25f},
                           {1.3f, 1.1f, 1.5f});
    Marker(brute, Rgb(220, 60, 200));

    engine::GameObject* zoneObject = Child(engine, brute, "DetectZone", {0.0f, 1.0f, 0.0f});
    auto* sphere = zoneObject->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = zone;
    // The zone has its own body, apart from the brute's, next to the script that handles
    // detection. Being kinematic and free of gravity, it is not pulled away from its parent by the
    // simulation.
    auto* zoneBody = zoneObject->AddComponent<engine::Rigidbody>();
    zoneBody->isKinematic = true;
    zoneBody->useGravity = false;
    auto* detect = zoneObject->AddComponent<HulkDetectScript>();
    detect->enemy = brute;
    // Larger than the agent's stopping distance of 1.6, so a brute that has come to a halt at its
    // goal is already within this range.
    detect->distancemin = 2.3f;  // the two capsules keep the bodies about 1.4 m apart
    return brute;
}

// Builds a fighter whose decisions come from a FighterBrain on a child object. Here `zone` becomes
// the brain's sight radius; no trigger sphere is made for it as there is for the brute.
engine::GameObject* BuildFighter(engine::Engine& engine, glm::vec3 at, float yaw, float zone,
                                 engine::GameObject* parent) {
    GameTags::Register(engine.tags());
    // Done before the Animator is given its controller below, so the behaviour name is already
    // known by then. Without an animation service the step is skipped.
    if (auto* animation = engine.Service<engine::AnimationSystem>())
        animation->RegisterBehaviour<HumanBehaviourScript>("HumanBehaviourScript");
    engine::GameObject* fighter = Root(engine, "Fighter", at, yaw, parent);
    UprightBody(fighter);
    Capsules(fighter, 0.45f, 1.9f);
    // The visible body gets its own child so that it can be scaled without shrinking the capsules,
    // hit boxes and health bar on the root.
    engine::GameObject* body = Child(engine, fighter, "Body", {0.0f, 0.0f, 0.0f});
    body->transform().localScale = glm::vec3(kFighterScale);
    builder::BuildRigBody(engine, body, kFighterModel, 0.0f);
    Shadow(fighter, 0.7f);
    fighter->AddComponent<engine::Animator>()->controller = kFighterController;

    auto* script = fighter->AddComponent<HumanScript>();
    script->jumpSpeed = 250.0f;  // a leap of about a second: long enough for the landing pose
    script->punch = HitBox(engine, fighter, "PunchBox", GameTags::HPunch, {0.0f, 1.25f, 0.8f},
                           {0.9f, 0.8f, 1.0f});
    script->kick = HitBox(engine, fighter, "KickBox", GameTags::HKick, {0.0f, 0.7f, 0.85f},
                          {0.9f, 0.8f, 1.1f});
    // Pointers to the script's three fields let one loop fill them. Entry k pairs with `feet[k]`:
    // k = 0 makes "Dust1" at x = -0.3 and stores it in `par1`. Both arrays must keep the same
    // length as the loop.
    std::array<engine::Ref<engine::ParticleSystem>*, 3> dust = {&script->par1, &script->par2,
                                                                &script->par3};
    const std::array<glm::vec3, 3> feet = {
        glm::vec3(-0.3f, 0.1f, 0.0f), glm::vec3(0.3f, 0.1f, 0.0f), glm::vec3(0.0f, 0.1f, -0.3f)};
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* puff =
            Child(engine, fighter, ("Dust" + std::to_string(k + 1)).c_str(), feet[k]);
        // Ten particles in a single burst, with no looping and a rate of 0, so each play gives one
        // puff.
        engine::ParticleSystem* particles =
            Puff(*puff, Rgb(200, 185, 160, 0.8f), 0.6f, 2.5f, 10, false, 0.0f);
        particles->playOnAwake = false;
        particles->Stop(true);  // it woke playing: the object was already in the world
        *dust[k] = particles;
    }
    BuildHealthBar(engine, fighter, *script);

    engine::GameObject* controls = Child(engine, fighter, "Controls", {0.0f, 0.0f, 0.0f});
    auto* brain = controls->AddComponent<FighterBrain>();
    brain->fighter = script;
    // The sight radius is set on the brain, while `script` gets the object that carries it, so
    // each side can reach the other.
    brain->sightRadius = zone;
    script->Controls = controls;

    engine::GameObject* lost = Child(engine, fighter, "youLose", {0.0f, 0.9f, 0.0f});
    // No burst but a looping rate of 10, which gives a steady haze for as long as the object is
    // active.
    Puff(*lost, Rgb(150, 150, 165, 0.7f), 0.9f, 0.6f, 0, true, 10.0f);
    engine::GameObject* stars = Child(engine, lost, "Stars", {0.0f, 0.9f, 0.0f});
    // The stars alone switch from the shared style's alpha blending to additive, which makes them
    // glow over the haze.
    Puff(*stars, Rgb(255, 220, 80), 0.22f, 1.2f, 0, true, 14.0f)->settings().blend =
        engine::BlendMode::Additive;
    // Switched off only after the haze and stars are in place. Stars is a child of this object, so
    // activating `youLose` brings up both, and neither needs the Stop call used for the dust.
    lost->SetActive(false);
    script->youLose = lost;

    Marker(fighter, Rgb(31, 181, 168));
    return fighter;
}

}  // namespace brutes
