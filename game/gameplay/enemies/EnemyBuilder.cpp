/*
 * Assembles street enemies and breakable props out of bodies, colliders, meshes and scripts.
 * BuildEnemy first readies what enemies share (tags, the zone layer, the animator hook, the cut-in
 * camera), then builds the enemy switched off, hands EnemyScript and the zone scripts their
 * references, and switches it on last. For a shooter, BuildMuzzle adds the gun's effects and a
 * bullet template for EnemyScript to fire. BuildProp makes a prop with its burst template, which
 * DestroyCube copies when a spinner hits. Positions are given at the feet or base, with +Z as the
 * front.
 */
#include "game/gameplay/enemies/EnemyBuilder.h"

#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadowCaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/enemies/BulletScript.h"
#include "game/gameplay/enemies/DestroyCube.h"
#include "game/gameplay/enemies/DetectPlayer.h"
#include "game/gameplay/enemies/EnemyBehaviourScript.h"
#include "game/gameplay/enemies/EnemyScript.h"
#include "game/gameplay/enemies/EnemyShoot.h"
#include "game/gameplay/enemies/SpinnerDetection.h"
#include "game/gameplay/hero/BuilderParts.h"
#include "game/gameplay/hero/GameTags.h"

namespace enemies {

namespace {

constexpr float kBodyScale = 0.76f;    // the hero's rig at street size: about 1.95 m tall
constexpr float kBodyHeight = 1.95f;   // metres
constexpr float kBodyRadius = 0.42f;   // metres
constexpr float kBodyMass = 0.35f;     // kg: light, so that the knocks of a kill fling it
constexpr float kSpinnerZone = 3.5f;   // metres around the enemy where a spinner cuts in
constexpr float kBulletSpeed = 40.0f;  // metres per second
constexpr float kBulletMass = 0.1f;    // kg
constexpr const char* kZoneLayerName = "EnemyZone";

using builder::Child;
using builder::HitBox;
using builder::Rgb;

// Short hot bursts: muzzle flashes, bullet sparks, the flash of a hit.
constexpr builder::PuffStyle kBurst{{0.15f, 0.35f}, 0.4f, 0.5f, 0.1f, 0.1f, 0.3f};

// Sets up a Puff in the kBurst style; `onAwake` decides whether it plays as soon as its object
// wakes or waits for a Play call.
engine::ParticleSystem* Burst(engine::GameObject& object, glm::vec4 color, float size, float speed,
                              int count, bool onAwake) {
    engine::ParticleSystem* particles =
        builder::Puff(object, kBurst, color, size, speed, count, false, 0.0f);
    particles->playOnAwake = onAwake;
    return particles;
}

engine::MeshRenderer* Shape(engine::GameObject& object, const char* mesh, glm::vec4 color) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->meshName = mesh;
    renderer->material.color = color;
    return renderer;
}

/// A trigger sphere on a kinematic body of its own, so that what enters it is
/// not mistaken for a hit on the enemy's body.
engine::GameObject* Zone(engine::Engine& engine, engine::GameObject* enemy, const char* name,
                         float radius) {
    engine::GameObject* zone = Child(engine, enemy, name, {0.0f, 1.0f, 0.0f});
    auto* sphere = zone->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = radius;
    auto* body = zone->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return zone;
}

/// The zone layer meets the hero and nothing else.
void PrepareZoneLayer(engine::Engine& engine) {
    engine.tags().SetLayerName(kZoneLayer, kZoneLayerName);
    auto* physics = engine.Service<engine::PhysicsWorld>();
    if (!physics) return;
    // Each of the 32 layers is set explicitly, the zone layer itself included, so zones ignore one
    // another as well as whatever lies outside the hero's layer.
    for (int layer = 0; layer < 32; ++layer)
        physics->world().SetLayerCollision(kZoneLayer, layer, layer == GameTags::HeroLayer);
}

/// A bullet: a hot slug with a tracer streak behind it and a spark burst for the hit.
engine::GameObject* MakeBulletTemplate(engine::Engine& engine) {
    engine::GameObject* bullet = engine.CreateTemplate("Bullet");
    bullet->SetTag(std::string(GameTags::Bullet));
    bullet->AddComponent<engine::SphereCollider>()->radius = 0.12f;
    auto* body = bullet->AddComponent<engine::Rigidbody>();
    body->mass = kBulletMass;
    body->useGravity = false;
    bullet->AddComponent<BulletScript>();
    engine::GameObject* core = Child(engine, bullet, "Slug", {0.0f, 0.0f, 0.0f});
    core->transform().localScale = glm::vec3(0.14f);
    engine::MeshRenderer* slug = Shape(*core, "Sphere", Rgb(255, 230, 120));
    slug->material.emission = glm::vec3(1.0f, 0.8f, 0.35f);
    slug->material.castShadows = false;
    auto* tracer = bullet->AddComponent<engine::LineRenderer>();
    tracer->useWorldSpace = false;
    // Points are in the bullet's own space, tail first: from 1.6 m behind the slug, thin and fully
    // transparent, up to the slug, wider and bright. The streak trails behind only while the
    // bullet flies along its +Z.
    tracer->positions = {glm::vec3(0.0f, 0.0f, -1.6f), glm::vec3(0.0f)};
    tracer->startWidth = 0.02f;
    tracer->endWidth = 0.1f;
    tracer->startColor = Rgb(255, 200, 80, 0.0f);
    tracer->endColor = Rgb(255, 240, 170, 0.95f);
    tracer->blend = engine::BlendMode::Additive;
    engine::GameObject* sparks = Child(engine, bullet, "Impact", {0.0f, 0.0f, 0.0f});
    // Does not play on waking: BulletScript looks it up in the bullet's hierarchy and plays it on
    // a hit.
    Burst(*sparks, Rgb(255, 200, 90), 0.25f, 5.0f, 12, false);
    return bullet;
}

void BuildMuzzle(engine::Engine& engine, engine::GameObject* enemy, EnemyScript& script) {
    // Where the raised right hand holds the gun.
    engine::GameObject* muzzle = Child(engine, enemy, "Muzzle", {0.42f, 1.5f, 1.05f});
    engine::ParticleSystem* flash = Burst(*muzzle, Rgb(255, 210, 110), 0.45f, 3.0f, 10, false);
    flash->settings().shape = engine::EmitShape::Cone;
    flash->settings().coneAngle = 20.0f;
    engine::Light* light = builder::Glow(*muzzle, Rgb(255, 200, 110), 3.0f, 4.0f);
    // Stays dark between shots; EnemyScript's DisableEffects puts it out again after one.
    light->SetEnabled(false);
    script.gunParticles = flash;
    script.gunLight = light;
    script.bulletShooter = muzzle;
    script.bullet = MakeBulletTemplate(engine);
    // A force, not a speed: applied for one fixed step it gives the bullet kBulletSpeed. With a
    // step of 0.02 s, 40 * 0.1 / 0.02 = 200 N, and 200 / 0.1 * 0.02 = 40 m/s. Change the bullet's
    // mass only through kBulletMass, or force and mass no longer match.
    script.shootSpeed = kBulletSpeed * kBulletMass / engine.time().fixedDeltaTime;
}

}  // namespace

// Leaves `at` and `yaw` at zero for the caller to fill in.
EnemySettings DefaultSettings(EnemyKind kind) {
    EnemySettings settings;
    if (kind == EnemyKind::Brawler) {
        settings.distancemin = 1.6f;
        settings.speed = 3.5f;
        settings.zone = 14.0f;
    } else {
        settings.distancemin = 12.0f;
        settings.speed = 3.0f;
        settings.zone = 20.0f;
    }
    return settings;
}

engine::GameObject* EnsureCutInCamera(engine::Engine& engine) {
    // Looked up by name, so a scene may supply its own "CameraX", and later enemies reuse the
    // first one made.
    if (engine::GameObject* existing = engine.Find("CameraX")) return existing;
    engine::GameObject* view = engine.CreateGameObject("CameraX");
    auto* camera = view->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->depth = 10.0f;  // over the gameplay camera while it is on
    camera->SetEnabled(false);
    return view;
}

engine::GameObject* BuildEnemy(engine::Engine& engine, EnemyKind kind,
                               const EnemySettings& settings, engine::GameObject* parent) {
    // Has to come before the first SetTag below; it runs again for each enemy.
    GameTags::Register(engine.tags());
    PrepareZoneLayer(engine);
    // Must precede the SetActive(true) at the end: the controller is read then and names this hook
    // by its type string.
    if (auto* animation = engine.Service<engine::AnimationSystem>())
        animation->RegisterBehaviour<EnemyBehaviourScript>("EnemyBehaviourScript");
    EnsureCutInCamera(engine);

    const bool shooter = kind == EnemyKind::Shooter;
    engine::GameObject* enemy = engine.CreateGameObject(shooter ? "Shooter" : "Brawler", parent);
    enemy->SetActive(false);  // woken once whole (the animator reads its controller then)
    enemy->SetTag(std::string(GameTags::Enemy));
    enemy->transform().SetPosition(settings.at);
    enemy->transform().SetEulerAngles({0.0f, settings.yaw, 0.0f});

    auto* body = enemy->AddComponent<engine::Rigidbody>();
    body->mass = kBodyMass;
    // Physics can shove the enemy but cannot tip it over.
    body->freezeRotation = true;
    body->drag = 0.5f;
    // The solid body sits on a child of the enemy: what hits it (the beam's ray, which
    // kills the enemy whose collider's parent is tagged "Enemy") finds the enemy above it.
    engine::GameObject* hull = Child(engine, enemy, "Hull", {0.0f, 0.0f, 0.0f});
    auto* solid = hull->AddComponent<engine::CapsuleCollider>();
    solid->radius = kBodyRadius;
    solid->height = kBodyHeight;
    // The origin is at the feet, so the capsule is raised by half its height, 0.975 m.
    solid->center = {0.0f, kBodyHeight * 0.5f, 0.0f};

    engine::GameObject* rig = Child(engine, enemy, "Body", {0.0f, 0.0f, 0.0f});
    // Only the visible rig is scaled; the hull and hit boxes hang on the enemy itself and keep
    // their sizes in metres.
    rig->transform().localScale = glm::vec3(kBodyScale);
    builder::BuildRigBody(engine, rig,
                          shooter ? "characters/Shooter.glb" : "characters/Brawler.glb", 0.0f);
    auto* shadow = enemy->AddComponent<engine::BlobShadowCaster>();
    shadow->radius = 0.75f;
    shadow->opacity = 0.5f;
    auto* animator = enemy->AddComponent<engine::Animator>();
    animator->controller =
        shooter ? "animators/Shooter.controller.json" : "animators/Brawler.controller.json";

    auto* script = enemy->AddComponent<EnemyScript>();
    script->Punch = HitBox(engine, enemy, "PunchBox", GameTags::EPunch, {0.0f, 1.35f, 0.85f},
                           {0.8f, 0.7f, 0.9f});
    script->kick =
        HitBox(engine, enemy, "KickBox", GameTags::EKick, {0.0f, 0.7f, 0.9f}, {0.8f, 0.8f, 1.0f});
    engine::GameObject* surrender = Child(engine, enemy, "Surrender", {0.0f, 0.0f, 0.0f});
    surrender->SetTag(std::string(GameTags::Surrender));
    script->Surrender = surrender;
    engine::GameObject* flash = Child(engine, enemy, "HitFlash", {0.0f, 1.3f, 0.35f});
    script->hitFlash = Burst(*flash, Rgb(255, 245, 190), 0.8f, 7.0f, 24, false);
    // A brawler gets no `gunParticles`, which makes EnemyScript::Shoot return at once.
    if (shooter) BuildMuzzle(engine, enemy, *script);

    auto* marker = enemy->AddComponent<engine::MinimapMarker>();
    marker->color = Rgb(235, 50, 45);
    marker->iconSize = 0.06f;

    engine::GameObject* detect = Zone(engine, enemy, "DetectZone", settings.zone);
    detect->layer = kZoneLayer;
    // The two branches yield different pointer types, so both are cast to the shared base to give
    // the conditional one type.
    EnemyZone* zone = shooter ? static_cast<EnemyZone*>(detect->AddComponent<EnemyShoot>())
                              : static_cast<EnemyZone*>(detect->AddComponent<DetectPlayer>());
    zone->anim = animator;
    zone->enemy = enemy;
    zone->enemyScript = script;
    zone->distancemin = settings.distancemin;
    zone->speed = settings.speed;

    // Not moved to kZoneLayer, which meets only the hero's layer and would miss a spinner on any
    // other.
    engine::GameObject* cutIn = Zone(engine, enemy, "SpinnerZone", kSpinnerZone);
    cutIn->AddComponent<SpinnerDetection>()->enemy = script;
    // Last of all, so the scripts start with their references and distances already filled in.
    enemy->SetActive(true);
    return enemy;
}

engine::GameObject* BuildProp(engine::Engine& engine, PropKind kind, glm::vec3 at, float yaw,
                              engine::GameObject* parent) {
    GameTags::Register(engine.tags());
    const bool crate = kind == PropKind::Crate;
    const glm::vec4 color = crate ? Rgb(176, 118, 62) : Rgb(52, 110, 74);
    const glm::vec4 trim = crate ? Rgb(120, 76, 38) : Rgb(70, 140, 96);
    engine::GameObject* prop = engine.CreateGameObject(crate ? "Crate" : "Bin", parent);
    prop->transform().SetPosition(at);
    prop->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    // Full width, height and depth in metres; the collider, shell and trim below derive from it.
    const glm::vec3 size = crate ? glm::vec3(1.1f) : glm::vec3(0.8f, 1.05f, 0.8f);
    auto* collider = prop->AddComponent<engine::BoxCollider>();
    collider->size = size;
    collider->center = {0.0f, size.y * 0.5f, 0.0f};

    engine::GameObject* shell = Child(engine, prop, "Shell", {0.0f, size.y * 0.5f, 0.0f});
    // The Cylinder mesh is two units tall at scale 1, so the bin's height is halved here: 0.525
    // gives 1.05 m, level with the collider.
    shell->transform().localScale = crate ? size : glm::vec3(size.x, size.y * 0.5f, size.z);
    Shape(*shell, crate ? "Box" : "Cylinder", color);
    // Crate: darker boards across two faces; bin: a lid with a rim.
    if (crate) {
        for (float side : {-1.0f, 1.0f}) {
            // Board centres lie at 0.51 of the depth, 0.561 m for the crate, against a face at
            // 0.55 m, so the boards stand proud of the shell instead of flickering in its surface.
            engine::GameObject* board =
                Child(engine, prop, "Board", {0.0f, size.y * 0.5f, side * size.z * 0.51f});
            board->transform().localScale = {size.x * 0.95f, size.y * 0.18f, 0.03f};
            Shape(*board, "Box", trim);
        }
    } else {
        // Scale 0.03 makes the lid 0.06 m thick, so raising its centre by 0.03 rests it exactly on
        // the shell's top.
        engine::GameObject* lid = Child(engine, prop, "Lid", {0.0f, size.y + 0.03f, 0.0f});
        lid->transform().localScale = {size.x * 1.08f, 0.03f, size.z * 1.08f};
        Shape(*lid, "Cylinder", trim);
    }

    // What is left when a spinner breaks it: splinters and a puff of dust.
    engine::GameObject* pieces = engine.CreateTemplate(crate ? "CrateBurst" : "BinBurst");
    // Plays by itself when a copy wakes, since DestroyCube does not call Play on it.
    engine::ParticleSystem* dust = Burst(*pieces, trim, 0.5f, 5.0f, 24, true);
    dust->settings().blend = engine::BlendMode::Alpha;
    dust->settings().startLifetime = {0.4f, 0.8f};
    dust->settings().gravity = 0.6f;
    for (int k = 0; k < 6; ++k) {
        // 1.047 rad is close to 60 degrees, so the six splinters fan out in a full circle.
        const float angle = static_cast<float>(k) * 1.047f;
        const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
        engine::GameObject* piece =
            Child(engine, pieces, "Piece", out * 0.25f + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        piece->transform().localScale = {0.35f, 0.1f, 0.22f};
        Shape(*piece, "Box", k % 2 ? color : trim);
        auto* chunk = piece->AddComponent<engine::Rigidbody>();
        chunk->mass = 0.2f;
        chunk->SetVelocity(out * 4.0f + glm::vec3(0.0f, 4.5f, 0.0f));
        // The horizontal part of the spin axis is at right angles to the flight, so a piece
        // tumbles the way it travels: for k = 0, `out` is (1, 0, 0) and the spin is (0, 2, -3).
        chunk->SetAngularVelocity({3.0f * out.z, 2.0f, -3.0f * out.x});
        // A unit box in the piece's scaled space, which the localScale above shrinks to the
        // visible 0.35 x 0.1 x 0.22 m.
        piece->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    }
    prop->AddComponent<DestroyCube>()->pieces = pieces;
    return prop;
}

}  // namespace enemies
