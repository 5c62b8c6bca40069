/*
 * Builds a fixed city from scaled primitives: a sun, a ground, a street grid, and towers on each
 * block but the middle one. Everything except the sun hangs under one "City" object, and positions
 * are local to it. Nothing is random, so each call gives the same layout.
 */
#include "LevelBackdrop.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Takes channels from 0 to 255 and returns them as 0 to 1, fully opaque.
glm::vec4 Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// The size becomes the object's scale. The object is returned so that callers can add a collider
// to the solid ones.
engine::GameObject* Block(engine::Engine& engine, const char* name, const char* mesh,
                          glm::vec3 position, glm::vec3 size, glm::vec4 color,
                          engine::GameObject* parent = nullptr, bool castShadows = true) {
    engine::GameObject* object = engine.CreateGameObject(name, parent);
    object->transform().localPosition = position;
    object->transform().localScale = size;
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->meshName = mesh;
    renderer->material.color = color;
    renderer->material.castShadows = castShadows;
    return object;
}

}  // namespace

void BuildCityBackdrop(engine::Engine& engine) {
    engine::GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.1f;
    light->color = Rgb(255, 244, 226);

    engine::GameObject* city = engine.CreateGameObject("City");
    // The plane primitive is 10 x 10 units.
    engine::GameObject* ground =
        Block(engine, "Ground", "Plane", {0, 0, 0}, {40, 1, 40}, Rgb(120, 124, 132), city, false);
    ground->SetTag("Floor");
    ground->layer = 10;  // ground for the fighters
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    // In local units, so the scale of 40 stretches it to 400 x 400. With its centre at -0.1 and a
    // height of 0.2, the top face lies at y 0, level with the plane.
    floor->size = {10.0f, 0.2f, 10.0f};
    floor->center = {0.0f, -0.1f, 0.0f};
    // Streets 20 units wide between 60-unit blocks, with white lane marks.
    for (int i = -2; i <= 2; ++i) {
        // Gives -120, -40, 40, 120 and 200. The streets at -40 and 40 reach in to -30 and 30,
        // which leaves the 60-unit block around the origin.
        const float at = i * 80.0f + 40.0f;
        Block(engine, "StreetX", "Box", {0, 0.02f, at}, {400, 0.04f, 20}, Rgb(52, 54, 62), city,
              false);
        // Raised 0.01 above the crossing street, so the two top faces do not flicker where they
        // overlap; the lane marks lie higher still.
        Block(engine, "StreetZ", "Box", {at, 0.03f, 0}, {20, 0.04f, 400}, Rgb(52, 54, 62), city,
              false);
        Block(engine, "LaneX", "Box", {0, 0.06f, at}, {400, 0.02f, 0.4f}, Rgb(240, 240, 240), city,
              false);
    }
    const std::array<glm::vec4, 5> warm = {Rgb(222, 190, 140), Rgb(178, 84, 64), Rgb(31, 150, 140),
                                           Rgb(238, 226, 196), Rgb(200, 120, 80)};
    // Counts towers across all blocks and drives both height and colour; the skipped plaza does
    // not advance it.
    int n = 0;
    for (int bx = -2; bx <= 2; ++bx)
        for (int bz = -2; bz <= 2; ++bz) {
            if (bx == 0 && bz == 0) continue;  // the spawn plaza
            for (int k = 0; k < 4; ++k, ++n) {
                // The four values of k give the four corners of a block. A tower 22 wide at offset
                // 14 spans 3 to 25 from the block's centre, so neighbours stand 6 apart and 5 from
                // the street.
                const float x = bx * 80.0f + (k % 2 == 0 ? -14.0f : 14.0f);
                const float z = bz * 80.0f + (k < 2 ? -14.0f : 14.0f);
                // Heights run from 10 to 39 in a scattered order: n = 0, 1, 2 give 10, 17, 24.
                const float height = 10.0f + static_cast<float>((n * 37) % 30);
                // Placed at half its height, so the base rests on the ground.
                Block(engine, "Tower", "Box", {x, height / 2, z}, {22, height, 22},
                      warm[n % warm.size()], city)
                    ->AddComponent<engine::BoxCollider>();
            }
        }
    Block(engine, "Park", "Box", {0, 0.05f, 30}, {30, 0.1f, 14}, Rgb(96, 170, 90), city, false);
    Block(engine, "Taxi", "Box", {-6, 0.8f, 12}, {2, 1.4f, 4.4f}, Rgb(250, 200, 40), city)
        ->AddComponent<engine::BoxCollider>();
    Block(engine, "Car", "Box", {7, 0.8f, 18}, {2, 1.4f, 4.4f}, Rgb(60, 120, 220), city)
        ->AddComponent<engine::BoxCollider>();
}
