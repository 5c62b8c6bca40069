#include "game/ui/shops/MenuShowroom.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/MenuScene.h"
#include "game/ui/shops/BikeItem.h"

namespace {

glm::vec4 Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

engine::GameObject* Part(engine::GameObject* parent, const char* name, const char* mesh,
                         glm::vec3 position, glm::vec3 size, glm::vec4 color,
                         glm::vec3 euler = glm::vec3(0.0f)) {
    engine::GameObject* object = parent->engine().CreateGameObject(name, parent);
    object->transform().localPosition = position;
    object->transform().localScale = size;
    object->transform().SetLocalEulerAngles(euler);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->meshName = mesh;
    renderer->material.color = color;
    return object;
}

/// A wheel: a cylinder on its side along X, with a grey hub.
void Wheel(engine::GameObject* parent, glm::vec3 at, float diameter, float width) {
    engine::GameObject* tyre =
        Part(parent, "Wheel", "Cylinder", at, {diameter, width * 0.5f, diameter}, Rgb(30, 30, 34),
             {0.0f, 0.0f, 90.0f});
    Part(tyre, "Hub", "Cylinder", {0, 0, 0}, {0.5f, 1.05f, 0.5f}, Rgb(190, 194, 200));
}

void FourWheels(engine::GameObject* parent, float x, float z, float y, float diameter,
                float width) {
    for (float sx : {-x, x})
        for (float sz : {-z, z}) Wheel(parent, {sx, y, sz}, diameter, width);
}

engine::GameObject* Vehicle(engine::Engine& engine, engine::GameObject* stand, const char* name,
                            const char* shownName, const char* shownNameCh, int id, int price,
                            CarState state) {
    engine::GameObject* root = engine.CreateGameObject(name, stand);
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
    std::vector<engine::Ref<BikeItem>> items;
    // Scooter: teal body, seat, handlebar, two small wheels.
    engine::GameObject* scooter =
        Vehicle(engine, stand, "Scooter", "Scooter", "踏板车", 0, 0, CarState::Used);
    scooter->transform().localScale = glm::vec3(1.7f);  // as big on the stand as the cars
    Part(scooter, "Deck", "Box", {0, 0.45f, 0}, {0.5f, 0.18f, 1.5f}, Rgb(31, 181, 168));
    Part(scooter, "Body", "Box", {0, 0.8f, -0.35f}, {0.55f, 0.55f, 0.8f}, Rgb(31, 181, 168));
    Part(scooter, "Seat", "Box", {0, 1.12f, -0.35f}, {0.45f, 0.12f, 0.7f}, Rgb(40, 40, 48));
    Part(scooter, "Stem", "Cylinder", {0, 0.95f, 0.62f}, {0.12f, 0.5f, 0.12f}, Rgb(190, 194, 200),
         {-15.0f, 0.0f, 0.0f});
    Part(scooter, "Bar", "Cylinder", {0, 1.45f, 0.75f}, {0.1f, 0.35f, 0.1f}, Rgb(40, 40, 48),
         {0.0f, 0.0f, 90.0f});
    Part(scooter, "Lamp", "Sphere", {0, 1.2f, 0.8f}, glm::vec3(0.2f), Rgb(255, 240, 180));
    Wheel(scooter, {0, 0.3f, 0.7f}, 0.6f, 0.25f);
    Wheel(scooter, {0, 0.3f, -0.7f}, 0.6f, 0.25f);
    items.emplace_back(scooter->GetComponent<BikeItem>());

    // Sports car: low red body with a dark cabin.
    engine::GameObject* sports =
        Vehicle(engine, stand, "SportsCar", "Sports car", "跑车", 1, 1500, CarState::Not);
    Part(sports, "Body", "Box", {0, 0.55f, 0}, {1.8f, 0.5f, 4.0f}, Rgb(214, 40, 40));
    Part(sports, "Cabin", "Box", {0, 0.98f, -0.3f}, {1.5f, 0.42f, 1.8f}, Rgb(30, 34, 48));
    Part(sports, "Spoiler", "Box", {0, 1.0f, -1.9f}, {1.7f, 0.08f, 0.35f}, Rgb(30, 30, 34));
    for (float x : {-0.6f, 0.6f})
        Part(sports, "Light", "Box", {x, 0.62f, 2.0f}, {0.35f, 0.15f, 0.05f}, Rgb(255, 240, 180));
    FourWheels(sports, 0.9f, 1.3f, 0.35f, 0.7f, 0.3f);
    items.emplace_back(sports->GetComponent<BikeItem>());

    // Pickup: blue cab in front, open bed behind.
    engine::GameObject* pickup =
        Vehicle(engine, stand, "Pickup", "Pickup", "皮卡", 2, 3000, CarState::Not);
    Part(pickup, "Chassis", "Box", {0, 0.75f, 0}, {1.9f, 0.5f, 4.4f}, Rgb(40, 100, 210));
    Part(pickup, "Cab", "Box", {0, 1.4f, 0.8f}, {1.8f, 0.85f, 1.5f}, Rgb(40, 100, 210));
    Part(pickup, "Window", "Box", {0, 1.55f, 1.56f}, {1.6f, 0.45f, 0.04f}, Rgb(30, 34, 48));
    for (float x : {-0.92f, 0.92f})
        Part(pickup, "BedSide", "Box", {x, 1.2f, -1.1f}, {0.08f, 0.45f, 2.0f}, Rgb(40, 100, 210));
    Part(pickup, "Tailgate", "Box", {0, 1.2f, -2.15f}, {1.9f, 0.45f, 0.08f}, Rgb(40, 100, 210));
    FourWheels(pickup, 0.95f, 1.45f, 0.45f, 0.9f, 0.35f);
    items.emplace_back(pickup->GetComponent<BikeItem>());

    // Monster truck: orange body high on huge wheels.
    engine::GameObject* monster =
        Vehicle(engine, stand, "MonsterTruck", "Monster truck", "怪兽卡车", 3, 6000, CarState::Not);
    Part(monster, "Body", "Box", {0, 1.75f, 0}, {2.0f, 0.7f, 3.6f}, Rgb(255, 138, 0));
    Part(monster, "Cabin", "Box", {0, 2.35f, -0.2f}, {1.7f, 0.55f, 1.6f}, Rgb(30, 34, 48));
    Part(monster, "Axles", "Box", {0, 0.8f, 0}, {1.2f, 0.3f, 2.8f}, Rgb(60, 60, 66));
    for (float x : {-0.7f, 0.7f})
        Part(monster, "Light", "Sphere", {x, 2.75f, 0.55f}, glm::vec3(0.22f), Rgb(255, 240, 180));
    FourWheels(monster, 1.25f, 1.35f, 0.8f, 1.6f, 0.7f);
    items.emplace_back(monster->GetComponent<BikeItem>());
    return items;
}

}  // namespace

void BuildMenuScene(engine::Engine& engine) {
    engine::GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({45.0f, 20.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.15f;
    light->color = Rgb(255, 244, 226);

    engine::GameObject* camera = engine.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().localPosition = {0.0f, 2.8f, -7.5f};
    camera->transform().LookAt({0.0f, 1.0f, 0.0f});
    camera->AddComponent<engine::Camera>()->fieldOfView = 50.0f;

    engine::GameObject* showroom = engine.CreateGameObject("Showroom");
    Part(showroom, "Floor", "Plane", {0, 0, 0}, {6, 1, 6}, Rgb(46, 54, 74));
    Part(showroom, "Turntable", "Cylinder", {0, 0.05f, 0}, {6.5f, 0.05f, 6.5f}, Rgb(96, 110, 140));
    Part(showroom, "Wall", "Box", {0, 5, 12}, {40, 10, 0.5f}, Rgb(222, 190, 140));
    engine::GameObject* stand = engine.CreateGameObject("Stand", showroom);
    stand->transform().localPosition = {0.0f, 0.1f, 0.0f};

    engine::GameObject* script = engine.CreateGameObject("MenuScene");
    script->SetActive(false);  // the list is set before it wakes
    auto* menu = script->AddComponent<MenuScene>();
    menu->bikeItems = BuildVehicles(engine, stand);
    for (size_t i = 1; i < menu->bikeItems.size(); ++i)
        menu->bikeItems[i]->gameObject().SetActive(false);
    script->SetActive(true);
    engine::Log::Info("menu scene: showroom with " + std::to_string(menu->bikeItems.size()) +
                      " vehicles");

    if (engine::GameObject* icon = engine.resources().LoadTemplate("UI/AdIconCanvas"))
        engine.Instantiate(*icon);
}
