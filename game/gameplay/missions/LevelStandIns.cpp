/*
 * Fills the gaps in the LevelSpawners registry so that level files naming kinds without a spawner
 * can still load. RegisterMissing() offers three sorts of replacement: a city backdrop, a
 * motionless Figure(), and Skipped(), which only logs. Each goes through RegisterIfMissing(), so
 * an existing spawner is kept.
 */
#include "game/gameplay/missions/LevelStandIns.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/LevelBackdrop.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/hero/GameTags.h"

namespace {

void RegisterIfMissing(const char* kind, Spawner spawner) {
    if (!LevelSpawners::Find(kind)) LevelSpawners::Register(kind, std::move(spawner));
}

engine::GameObject* Figure(engine::Engine& engine, const LevelEntry& entry,
                           engine::GameObject* parent) {
    const bool big = entry.Kind() == "brute";
    engine::GameObject* body = engine.CreateGameObject(entry.Kind(), parent);
    body->SetTag(std::string(GameTags::Enemy));
    body->transform().SetPosition(entry.Point("at"));
    body->transform().SetEulerAngles({0.0f, entry.NumberOr("yaw", 0.0f), 0.0f});
    engine::GameObject* shape = engine.CreateGameObject("Body", body);
    // The height offset equals the vertical scale (1.3 or 0.9), which stands the shape on the
    // ground for a mesh reaching one unit below its centre.
    shape->transform().localPosition = {0.0f, big ? 1.3f : 0.9f, 0.0f};
    shape->transform().localScale = big ? glm::vec3(1.6f, 1.3f, 1.6f) : glm::vec3(0.8f, 0.9f, 0.8f);
    auto* renderer = shape->AddComponent<engine::MeshRenderer>();
    renderer->meshName = "Capsule";
    renderer->material.color =
        big ? glm::vec4(0.45f, 0.38f, 0.55f, 1.0f) : glm::vec4(0.18f, 0.18f, 0.22f, 1.0f);
    // This tag, not the body's Enemy tag, is what GameManager and MissionPoint count.
    engine.CreateGameObject("Surrender", body)->SetTag(std::string(GameTags::Surrender));
    body->AddComponent<engine::MinimapMarker>();
    return body;
}

// The null result is ignored by LevelLoader::SpawnThings() but refused by
// missions::BuildMissionPoint(), so a skipped kind may stand among a level's things but not in a
// wave.
engine::GameObject* Skipped(engine::Engine&, const LevelEntry& entry, engine::GameObject*) {
    engine::Log::Warn(entry.Where() + ": no \"" + entry.Kind() + "\" in this build; left out");
    return nullptr;
}

}  // namespace

void LevelStandIns::RegisterMissing() {
    RegisterIfMissing("city",
                      [](engine::Engine& engine, const LevelEntry& entry,
                         engine::GameObject*) -> engine::GameObject* {
                          // Read only to check that the entry has a "map" string; the backdrop
                          // does not depend on its value.
                          entry.String("map");
                          BuildCityBackdrop(engine);
                          return engine.Find("City");
                      });
    for (const char* kind : {"brawler", "shooter", "brute"}) RegisterIfMissing(kind, Figure);
    for (const char* kind : {"fighter", "crate", "bin", "traffic", "bus", "pedestrians"})
        RegisterIfMissing(kind, Skipped);
}
