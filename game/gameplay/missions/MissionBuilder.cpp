/*
 * Builds mission points, the canvas for their screen elements, and the intro box.
 * BuildMissionPoint() reads its own settings first, then creates the trigger object switched off,
 * attaches the script, and fills the script's references with the cameras, shapes, screen elements
 * and wave it makes. Only then is the point switched on. Shape() and CutInCamera() create its
 * children, while LevelCanvas() is shared with BuildIntroBox(), so both put their layouts on the
 * same root object.
 */
#include "game/gameplay/missions/MissionBuilder.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/LevelEntry.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/missions/LastMissionScript.h"
#include "game/gameplay/missions/MissionPointScript.h"

namespace missions {
namespace {

constexpr const char* kCanvasName = "LevelCanvas";

// Position and scale are local to `parent`, so shapes move with the point. No shape casts a
// shadow, and those that blend are also unlit, which keeps their colour the same whatever the
// scene's lighting.
engine::GameObject* Shape(engine::Engine& engine, const char* name, engine::GameObject* parent,
                          const char* mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 color,
                          engine::BlendMode blend) {
    engine::GameObject* object = engine.CreateGameObject(name, parent);
    object->transform().localPosition = position;
    object->transform().localScale = scale;
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->meshName = mesh;
    renderer->material.color = color;
    renderer->material.blend = blend;
    renderer->material.castShadows = false;
    if (blend != engine::BlendMode::Opaque) renderer->material.lit = false;
    return object;
}

engine::GameObject* CutInCamera(engine::Engine& engine, const LevelEntry& entry,
                                engine::GameObject* point, glm::vec3 at) {
    // Without a "camera" the cut-in looks at the point from 14 m south and 7 m up.
    glm::vec3 from = at + glm::vec3(0.0f, 7.0f, -14.0f);
    // For a point at (10, 0, 20) the defaults are a camera at (10, 7, 6) looking at (10, 1, 20).
    glm::vec3 target = at + glm::vec3(0.0f, 1.0f, 0.0f);
    if (entry.Has("camera")) {
        const LevelEntry camera = entry.Object("camera");
        from = camera.Point("at");
        target = camera.Point("lookAt");
        // Equal positions would leave LookAt() without a direction.
        if (from == target) camera.Fail("\"at\" and \"lookAt\" must differ");
    }
    engine::GameObject* object = engine.CreateGameObject("npcCam", point);
    object->transform().SetPosition(from);
    object->transform().LookAt(target);
    auto* lens = object->AddComponent<engine::Camera>();
    lens->fieldOfView = 50.0f;
    lens->depth = 1.0f;  // over the gameplay camera while on
    // Stays off until MissionPoint::cam() switches it on; enemyActivate() switches it off again.
    object->SetActive(false);
    return object;
}

}  // namespace

engine::GameObject* LevelCanvas(engine::Engine& engine) {
    // A canvas already marked for destruction is passed over, since anything attached to it would
    // disappear with it. A fresh one is made instead.
    for (engine::GameObject* root : engine.RootObjects())
        if (root->name == kCanvasName && !root->IsDestroyPending()) return root;
    engine::GameObject* layout = engine.resources().LoadTemplate("UI/LevelCanvas");
    engine::GameObject* canvas =
        layout ? engine.Instantiate(*layout, nullptr, false) : engine.CreateGameObject(kCanvasName);
    // The search above goes by name, so the name is set whatever the layout calls its root;
    // otherwise the next call could build a second canvas.
    canvas->name = kCanvasName;
    return canvas;
}

engine::GameObject* BuildMissionPoint(engine::Engine& engine, const LevelEntry& entry,
                                      engine::GameObject* parent, bool last) {
    // The point's own numbers are checked before its object is created, so a bad radius or count
    // leaves nothing behind.
    const glm::vec3 at = entry.Point("at");
    const float radius = entry.Number("radius");
    if (radius <= 0.0f) entry.Fail("\"radius\" must be above 0");
    // Matters before release only: 0 makes MissionPoint::Update() treat the point as beaten
    // without the hero entering, and any higher value waits for the trigger. After release the
    // script overwrites it with its census.
    const int enemyCount = entry.IntOr("enemyCount", 3);
    if (enemyCount < 0) entry.Fail("\"enemyCount\" must be at least 0");

    engine::GameObject* point =
        engine.CreateGameObject(last ? "LastMission" : "MissionPoint", parent);
    point->SetActive(false);  // woken once every reference is set
    point->transform().SetPosition(at);
    auto* trigger = point->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = radius;

    MissionPoint* script =
        last ? static_cast<MissionPoint*>(point->AddComponent<LastMissionScript>())
             : point->AddComponent<MissionPointScript>();
    script->enemyCount = enemyCount;
    script->mainCam = engine.FindWithTag("MainCamera");
    script->npcCam = CutInCamera(engine, entry, point, at);

    const glm::vec4 yellow{1.0f, 0.85f, 0.2f, 0.35f};
    const glm::vec4 green{0.3f, 0.95f, 0.45f, 0.6f};
    // Thinner than the trigger: a radius of 6 gives a horizontal scale of 2.1. Offset and vertical
    // scale are both 15, so the column rises from the ground. The minimap marker sits on this
    // object because MissionPoint removes it through `Civi`.
    engine::GameObject* beacon =
        Shape(engine, "Civi", point, "Cylinder", {0.0f, 15.0f, 0.0f},
              {radius * 0.35f, 15.0f, radius * 0.35f}, yellow, engine::BlendMode::Additive);
    auto* marker = beacon->AddComponent<engine::MinimapMarker>();
    marker->color = {1.0f, 0.85f, 0.2f, 1.0f};
    marker->iconSize = 0.11f;
    marker->clampToBorder = true;
    marker->drawOrder = 1;
    script->Civi = beacon;
    // The rings float a little above the ground so that the park's paths and plazas' inlays
    // do not cover them.
    Shape(engine, "Ring", point, "Cylinder", {0.0f, 0.12f, 0.0f}, {radius * 2.0f, 0.02f, radius * 2.0f},
          {1.0f, 0.8f, 0.1f, 0.55f}, engine::BlendMode::Alpha);
    // The cast gives null for LastMissionScript, which has no reward objects. The green disc has
    // the yellow ring's size (scale 12 for radius 6) but lies 0.02 higher, so it shows on top when
    // ShowReward() switches it on.
    if (auto* mission = dynamic_cast<MissionPointScript*>(script)) {
        mission->Civi2 = Shape(engine, "Civi2", point, "Cylinder", {0.0f, 0.14f, 0.0f},
                               {radius * 2.0f, 0.02f, radius * 2.0f}, green, engine::BlendMode::Alpha);
        mission->Capsule = Shape(engine, "Capsule", point, "Capsule", {0.0f, 1.6f, 0.0f},
                                 {0.8f, 0.8f, 0.8f}, {0.35f, 1.0f, 0.55f, 1.0f},
                                 engine::BlendMode::Additive);
        mission->Civi2->SetActive(false);
        mission->Capsule->SetActive(false);
    }

    // Without the layout these three references stay null, and MissionPoint skips each of them.
    // The screen hangs on the canvas rather than on the point, so `overlays` is kept for
    // MissionPoint::OnDestroy() to remove it.
    if (engine::GameObject* layout = engine.resources().LoadTemplate("UI/MissionScreen")) {
        engine::GameObject* screen = engine.Instantiate(*layout, LevelCanvas(engine), false);
        script->overlays = screen;
        script->Image = screen->transform().Find("Image");
        script->youWin = screen->transform().Find("youWin");
    }

    const std::size_t waveSize = entry.Count("wave");
    for (std::size_t i = 0; i < waveSize; ++i) {
        const LevelEntry enemy = entry.Element("wave", i);
        // Spawned under the point's parent, not under the point, so the wave does not belong to
        // the object that MissionPoint::Destroy() removes.
        engine::GameObject* root = LevelSpawners::Spawn(engine, enemy, parent);
        if (!root) enemy.Fail("a wave entry must be one object (\"" + enemy.Kind() + "\" is not)");
        // Inactive enemies wait for enemyActivate(), which switches them on in the order they are
        // added here.
        root->SetActive(false);
        script->enemies.emplace_back(root);
    }
    // Must stay last: the script may run from here on and expects its references and wave to be
    // complete.
    point->SetActive(true);
    return point;
}

engine::GameObject* BuildIntroBox(engine::Engine& engine) {
    engine::GameObject* layout = engine.resources().LoadTemplate("UI/UITextTypeWriter");
    if (!layout) return nullptr;
    return engine.Instantiate(*layout, LevelCanvas(engine), false);
}

}  // namespace missions
