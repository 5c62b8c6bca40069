/*
 * Registers the enemy and prop classes by name and turns level entries into calls on EnemyBuilder.
 * EnemySpawner and PropSpawner each return a closure bound to one kind, so a single reader serves
 * brawler and shooter, and another serves crate and bin. The closures run later, when a level
 * entry is spawned.
 */
#include "game/gameplay/enemies/EnemyComponents.h"

#include <memory>
#include <string>

#include "engine/ui/ComponentFactory.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/enemies/AnimationEvents.h"
#include "game/gameplay/enemies/BulletScript.h"
#include "game/gameplay/enemies/DestroyCube.h"
#include "game/gameplay/enemies/DetectPlayer.h"
#include "game/gameplay/enemies/EnemyBuilder.h"
#include "game/gameplay/enemies/EnemyScript.h"
#include "game/gameplay/enemies/EnemyShoot.h"
#include "game/gameplay/enemies/GunShoot.h"
#include "game/gameplay/enemies/MagicDetect.h"
#include "game/gameplay/enemies/SpinnerDetection.h"
#include "game/gameplay/enemies/SpinnerScript.h"
#include "game/gameplay/enemies/SpinnerThrow.h"

namespace {

template <class T>
void RegisterClass() {
    // The name comes from a temporary T, while the lambda makes a fresh shared instance per
    // request.
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}

// Reads an optional number that must be above 0; zero is refused as well as negatives.
float Positive(const LevelEntry& entry, std::string_view key, float fallback) {
    const float value = entry.NumberOr(key, fallback);
    if (value <= 0.0f) entry.Fail("\"" + std::string(key) + "\" must be above 0");
    return value;
}

Spawner EnemySpawner(enemies::EnemyKind kind) {
    // `kind` is captured by value because the spawner outlives this call.
    return [kind](engine::Engine& engine, const LevelEntry& entry, engine::GameObject* parent) {
        // Start from the kind's defaults so that an absent field keeps its value: a brawler entry
        // giving just "at" and a "zone" of 8 still stops at 1.6 m and runs at 3.5 m/s.
        enemies::EnemySettings settings = enemies::DefaultSettings(kind);
        settings.at = entry.Point("at");
        settings.yaw = entry.NumberOr("yaw", 0.0f);
        settings.distancemin = Positive(entry, "distancemin", settings.distancemin);
        settings.zone = Positive(entry, "zone", settings.zone);
        settings.speed = entry.NumberOr("speed", settings.speed);
        // Zero is accepted here, unlike for the distances.
        if (settings.speed < 0.0f) entry.Fail("\"speed\" must not be below 0");
        return enemies::BuildEnemy(engine, kind, settings, parent);
    };
}

Spawner PropSpawner(enemies::PropKind kind) {
    return [kind](engine::Engine& engine, const LevelEntry& entry, engine::GameObject* parent) {
        return enemies::BuildProp(engine, kind, entry.Point("at"), entry.NumberOr("yaw", 0.0f),
                                  parent);
    };
}

}  // namespace

void RegisterEnemyComponents() {
    RegisterClass<EnemyScript>();
    RegisterClass<DetectPlayer>();
    RegisterClass<EnemyShoot>();
    RegisterClass<AnimationEvents>();
    RegisterClass<GunShoot>();
    RegisterClass<BulletScript>();
    RegisterClass<SpinnerThrow>();
    RegisterClass<SpinnerScript>();
    RegisterClass<SpinnerDetection>();
    RegisterClass<DestroyCube>();
    RegisterClass<MagicDetect>();
    LevelSpawners::Register("brawler", EnemySpawner(enemies::EnemyKind::Brawler));
    LevelSpawners::Register("shooter", EnemySpawner(enemies::EnemyKind::Shooter));
    LevelSpawners::Register("crate", PropSpawner(enemies::PropKind::Crate));
    LevelSpawners::Register("bin", PropSpawner(enemies::PropKind::Bin));
}
