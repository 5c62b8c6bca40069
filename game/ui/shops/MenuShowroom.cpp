/*
 * Builds the menu scene in code: a light, a camera, a room of simple meshes and a stand that
 * carries the garage's vehicles. For each vehicle BuildVehicles calls Vehicle, which creates the
 * root with its BikeItem, and then ShowModel, which adds the body pieces and wheels. The finished
 * list goes to MenuScene while its object is inactive. BuildMenuShowroom returns it in that
 * condition, and BuildMenuScene wakes it afterwards, so the script starts with a complete list.
 */
#include "game/ui/shops/MenuShowroom.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/MenuScene.h"
#include "game/gameplay/city/SWSWheelRotation.h"
#include "game/gameplay/city/VehicleModel.h"
#include "game/ui/shops/BikeItem.h"

namespace {

// Turns 0..255 channels into 0..1 with full alpha, so 51 becomes 0.2. The float divisor matters:
// integer division would give 0 for every value below 255.
glm::vec4 Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

engine::GameObject* Part(engine::GameObject* parent, const char* name, const char* mesh,
                         glm::vec3 position, glm::vec3 size, glm::vec4 color,
                         glm::vec3 euler = glm::vec3(0.0f)) {
    // Position, size and angles are all local to the parent, so a part follows the object it is
    // created under.
    engine::GameObject* object = parent->engine().CreateGameObject(name, parent);
    object->transform().localPosition = position;
    object->transform().localScale = size;
    object->transform().SetLocalEulerAngles(euler);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->meshName = mesh;
    renderer->material.color = color;
    return object;
}

/// Every piece of the model "characters/<file>.glb" on `vehicle`, and its wheels
/// (standing still) at `wheels`, `wheelScale` times a car wheel.
void ShowModel(engine::Engine& engine, engine::GameObject& vehicle, const std::string& file,
               const std::vector<glm::vec3>& wheels, float wheelScale) {
    const std::shared_ptr<engine::Model> model = vehicle::LoadModel(engine, file);
    std::set<std::string> shown;
    // A model that fails to load only costs the body pieces; the wheels below are still added.
    if (model)
        for (const engine::ModelPart& part : model->parts)
            if (shown.insert(part.mesh->name()).second)
                vehicle::AddPiece(engine, vehicle, model.get(), part.mesh->name());
    // The names run Wheel0, Wheel1 and so on in list order. The chained calls rely on AddWheel
    // returning an object that carries an SWSWheelRotation, which is switched off because the
    // vehicles are parked.
    for (size_t k = 0; k < wheels.size(); ++k)
        vehicle::AddWheel(engine, vehicle, "Wheel" + std::to_string(k), wheels[k], wheelScale)
            ->GetComponent<SWSWheelRotation>()
            ->SetEnabled(false);
}

/// Four wheels at (+-x, y, +-z).
std::vector<glm::vec3> FourWheels(float x, float y, float z) {
    // The +z pair comes first, and within a pair -x comes before +x. For (0.91, 0.38, 1.35) the
    // first wheel is at (-0.91, 0.38, 1.35) and the last at (0.91, 0.38, -1.35).
    return {{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}};
}

engine::GameObject* Vehicle(engine::Engine& engine, engine::GameObject* stand, const char* name,
                            const char* shownName, const char* shownNameCh, int id, int price,
                            CarState state) {
    engine::GameObject* root = engine.CreateGameObject(name, stand);
    // The turn sits on the root, so that the vehicle stands at an angle to the camera as one
    // piece.
    root->transform().SetLocalEulerAngles({0.0f, 35.0f, 0.0f});
    auto* item = root->AddComponent<BikeItem>();
    item->id = id;
    item->price = price;
    item->name = shownName;
    item->nameCh = shownNameCh;
    item->state = state;
    return root;
}

std::vector<engine::Ref<BikeItem>> BuildVehicles(engine::Engine& engine,
                                                 engine::GameObject* stand) {
    // The order of the additions is the garage's page order. The scooter has to be first: it
    // starts as the vehicle in use, the garage opens on position 0, and BuildMenuShowroom leaves
    // only that position visible.
    std::vector<engine::Ref<BikeItem>> items;
    // Models and wheel places: tools/chargen/make_vehicles.py.
    engine::GameObject* scooter =
        Vehicle(engine, stand, "Scooter", "Scooter", "踏板车", 0, 0, CarState::Used);
    scooter->transform().localScale = glm::vec3(1.7f);  // as big on the stand as the cars
    ShowModel(engine, *scooter, "Scooter", {{0.0f, 0.22f, 0.62f}, {0.0f, 0.22f, -0.5f}}, 0.6f);
    items.emplace_back(scooter->GetComponent<BikeItem>());

    engine::GameObject* sports =
        Vehicle(engine, stand, "SportsCar", "Sports car", "跑车", 1, 1500, CarState::Not);
    ShowModel(engine, *sports, "SportsCar", FourWheels(0.91f, 0.38f, 1.35f), 1.05f);
    items.emplace_back(sports->GetComponent<BikeItem>());

    engine::GameObject* pickup =
        Vehicle(engine, stand, "Pickup", "Pickup", "皮卡", 2, 3000, CarState::Not);
    ShowModel(engine, *pickup, "Pickup", FourWheels(0.96f, 0.45f, 1.6f), 1.25f);
    items.emplace_back(pickup->GetComponent<BikeItem>());

    engine::GameObject* monster =
        Vehicle(engine, stand, "MonsterTruck", "Monster truck", "怪兽卡车", 3, 6000, CarState::Not);
    monster->transform().localScale = glm::vec3(0.85f);  // its roof clears the name plate
    ShowModel(engine, *monster, "MonsterTruck", FourWheels(1.3f, 0.8f, 1.35f), 2.2f);
    items.emplace_back(monster->GetComponent<BikeItem>());
    return items;
}

}  // namespace

MenuScene* BuildMenuShowroom(engine::Engine& engine) {
    engine::GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({45.0f, 20.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.15f;
    light->color = Rgb(255, 244, 226);

    engine::GameObject* camera = engine.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().localPosition = {0.0f, 2.8f, -7.5f};
    // From height 2.8 the aim drops 1.8 over a distance of 7.5, which tilts the camera down by
    // about 13.5 degrees.
    camera->transform().LookAt({0.0f, 1.0f, 0.0f});
    camera->AddComponent<engine::Camera>()->fieldOfView = 50.0f;

    engine::GameObject* showroom = engine.CreateGameObject("Showroom");
    Part(showroom, "Floor", "Plane", {0, 0, 0}, {6, 1, 6}, Rgb(46, 54, 74));
    Part(showroom, "Turntable", "Cylinder", {0, 0.05f, 0}, {6.5f, 0.05f, 6.5f}, Rgb(96, 110, 140));
    Part(showroom, "Wall", "Box", {0, 5, 12}, {40, 10, 0.5f}, Rgb(222, 190, 140));
    // The stand hangs under the showroom and not under the turntable, whose flat scale of 6.5 by
    // 0.05 would otherwise squash the vehicles.
    engine::GameObject* stand = engine.CreateGameObject("Stand", showroom);
    stand->transform().localPosition = {0.0f, 0.1f, 0.0f};

    engine::GameObject* script = engine.CreateGameObject("MenuScene");
    script->SetActive(false);  // the list is set before it wakes
    auto* menu = script->AddComponent<MenuScene>();
    menu->bikeItems = BuildVehicles(engine, stand);
    // Starts at 1 so that the first vehicle stays visible, as the garage's first page expects.
    for (size_t i = 1; i < menu->bikeItems.size(); ++i)
        menu->bikeItems[i]->gameObject().SetActive(false);
    return menu;
}

void BuildMenuScene(engine::Engine& engine) {
    MenuScene* menu = BuildMenuShowroom(engine);
    menu->gameObject().SetActive(true);
    engine::Log::Info("menu scene: showroom with " + std::to_string(menu->bikeItems.size()) +
                      " vehicles");

    // Without the template the scene simply has no icon view.
    if (engine::GameObject* icon = engine.resources().LoadTemplate("UI/AdIconCanvas"))
        engine.Instantiate(*icon);
}
