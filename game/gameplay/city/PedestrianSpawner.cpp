/*
 * Scatters pedestrians at random over the walkable ground of a rectangle given by a level entry.
 * Spawn checks the entry, draws points until one lies on allowed ground, and has Build assemble a
 * complete pedestrian there. WalkableAreas supplies the mask both for that test and for the
 * wandering afterwards, so a pedestrian starts on the kind of ground it will keep to.
 */
#include "game/gameplay/city/PedestrianSpawner.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadowCaster.h"
#include "game/framework/LevelEntry.h"
#include "game/gameplay/city/CityBuilder.h"
#include "game/gameplay/city/CivilianForceImpact.h"
#include "game/gameplay/city/CivilianScript.h"
#include "game/gameplay/hero/BuilderParts.h"

namespace {

constexpr const char* kController = "animators/Pedestrian.controller.json";
// Random points tried for one pedestrian before the spawn fails. If a quarter of the rectangle is
// walkable, 64 misses in a row have a chance of about one in a hundred million.
constexpr int kTriesPerPedestrian = 64;

}  // namespace

engine::AreaMask PedestrianSpawner::WalkableAreas(engine::Engine& engine) {
    const auto* world = engine.Service<engine::NavigationWorld>();
    // A mask of 0 makes CivilianScript walk anywhere.
    if (!world) return 0;
    return world->grid().MaskOf(
        {kCityAreaPavement, kCityAreaPlaza, kCityAreaPark, kCityAreaMarket});
}

engine::GameObject* PedestrianSpawner::Build(engine::Engine& engine, glm::vec3 at, int outfit,
                                             engine::GameObject* parent) {
    engine::GameObject* walker = engine.CreateGameObject("Pedestrian", parent);
    walker->transform().SetPosition(at);
    auto* mover = walker->AddComponent<engine::CharacterController>();
    mover->height = 1.8f;
    mover->radius = 0.35f;
    mover->skinWidth = 0.04f;
    // Half the height of 1.8, so the mover's shape stands on the object's origin instead of being
    // centred on it.
    mover->center = {0.0f, 0.9f, 0.0f};
    auto* body = walker->AddComponent<engine::Rigidbody>();
    body->mass = 0.5f;  // a knock of 100 N over a step sends it 4 m/s
    // While it walks, the character mover alone moves it; CivilianForceImpact clears this on a
    // knock.
    body->isKinematic = true;
    body->freezeRotation = true;

    engine::GameObject* figure = engine.CreateGameObject("Body", walker);
    figure->transform().localScale = glm::vec3(kBodyScale);
    figure->transform().localPosition = {0.0f, -mover->skinWidth, 0.0f};
    // The figure already sits the mover's skin width lower, so the rig itself is not lowered.
    builder::BuildRigBody(
        engine, figure, "characters/Pedestrian" + std::to_string(outfit % kOutfits) + ".glb", 0.0f);
    auto* shadow = walker->AddComponent<engine::BlobShadowCaster>();
    shadow->radius = 0.5f;
    shadow->opacity = 0.45f;

    auto* animator = walker->AddComponent<engine::Animator>();
    animator->controller = kController;
    auto* wander = walker->AddComponent<CivilianScript>();
    wander->speed = kSpeed;
    wander->SetWalkableAreas(WalkableAreas(engine));
    // The animator is handed over here because CivilianForceImpact does not look for one itself.
    walker->AddComponent<CivilianForceImpact>()->anim = animator;
    return walker;
}

engine::GameObject* PedestrianSpawner::Spawn(engine::Engine& engine, const LevelEntry& entry,
                                             engine::GameObject* parent) {
    const int count = entry.Int("count");
    if (count < 0 || count > kMaxCount)
        entry.Fail("\"count\" must be from 0 to " + std::to_string(kMaxCount));
    if (entry.Count("area") != 2) entry.Fail("\"area\" must be two corners [[x0, z0], [x1, z1]]");
    const glm::vec3 a = entry.PointAt("area", 0), b = entry.PointAt("area", 1);
    const float speed = entry.NumberOr("speed", kSpeed);
    // Written as a negated range so that a NaN, which fails both comparisons, is rejected too.
    if (!(speed >= 0.0f && speed <= 10.0f)) entry.Fail("\"speed\" must be from 0 to 10");
    const auto* world = engine.Service<engine::NavigationWorld>();
    // The grid is used below without another check, so this relies on Fail not returning.
    if (!world) entry.Fail("no navigation grid: the \"city\" must come before the pedestrians");
    const engine::AreaMask areas = WalkableAreas(engine);
    // The corners may come in any order: (10, -5) and (-10, 5) give lo (-10, -5) and hi (10, 5).
    // The y of these vectors holds world z.
    const glm::vec2 lo = glm::min(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    const glm::vec2 hi = glm::max(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));

    engine::GameObject* crowd = engine.CreateGameObject("Pedestrians", parent);
    // The running number doubles as the outfit, which Build wraps at kOutfits, so the outfits are
    // dealt out in turn.
    for (int i = 0; i < count; ++i) {
        bool placed = false;
        for (int k = 0; k < kTriesPerPedestrian && !placed; ++k) {
            const glm::vec2 p{engine.random().Range(lo.x, hi.x), engine.random().Range(lo.y, hi.y)};
            if (!world->grid().WalkableAt(p, areas)) continue;
            // Dropped from a little above the ground; the mover settles on the pavement.
            Build(engine, {p.x, 0.4f, p.y}, i, crowd)->GetComponent<CivilianScript>()->speed =
                speed;
            placed = true;
        }
        if (!placed) {
            // Removes the pedestrians already placed along with their parent, so a failed spawn
            // leaves no partial crowd.
            engine.DestroyImmediate(crowd);
            entry.Fail("no pavement, plaza, park or market ground inside \"area\"");
        }
    }
    return crowd;
}
