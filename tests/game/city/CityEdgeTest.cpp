// The city's edge: invisible walls just beyond the outer streets keep walkers,
// fliers and thrown things inside, wherever the map file puts them.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "CityTestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/city/CityBuilder.h"
#include "game/gameplay/city/CityMap.h"

namespace {

std::string ReadCityFile() {
    std::ifstream file(std::string(BRAWN_CONTENT_DIR) + "/levels/City.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The shipped map with its walls' inner faces moved to `at` metres.
CityMap MapWithEdgeAt(float at) {
    nlohmann::json json = nlohmann::json::parse(ReadCityFile());
    json["edge"]["at"] = at;
    json["skyline"]["inner"] = at + 40.0f;  // the towers stay beyond the walls
    json["skyline"]["outer"] = at + 150.0f;
    return CityMap::Load(json.dump(), "City.json");
}

struct Direction {
    const char* name;
    glm::vec3 way;    // straight at one wall
    glm::vec3 start;  // on the outer street in front of it
};

// The start points lie on the outer street ring, clear of the corners.
const Direction kDirections[] = {
    {"east", {1, 0, 0}, {196, 0, 40}},
    {"west", {-1, 0, 0}, {-196, 0, -40}},
    {"north", {0, 0, 1}, {-40, 0, 196}},
    {"south", {0, 0, -1}, {40, 0, -196}},
};

/// How far out along `way` a point lies (the distance a wall must hold).
float Out(const Direction& d, glm::vec3 point) {
    return glm::dot(point, d.way);
}

class CityEdge : public CityTestWorld {
protected:
    void BuildCity(const CityMap& map) {
        map_ = map;
        CityBuilder::Build(engine, map_, nullptr);
    }

    /// A hero-sized mover at `at`, as the hero's controller makes it.
    engine::CharacterController* Mover(glm::vec3 at) {
        engine::GameObject* hero = engine.CreateGameObject("Mover");
        hero->transform().SetPosition(at);
        auto* mover = hero->AddComponent<engine::CharacterController>();
        mover->height = 2.0f;
        mover->radius = 0.5f;
        mover->center = {0.0f, 1.0f, 0.0f};
        return mover;
    }

    CityMap map_;
};

TEST_F(CityEdge, AWalkerOrAFlierPushedAtTheEdgeStaysInside) {
    struct Case {
        float edgeAt;  // where the file puts the walls
        float height;  // 0: walking on the street; else flying level at that height
        float speed;   // m/s
    };
    const Case cases[] = {
        {210.0f, 0.0f, 8.0f},     // the shipped city, running
        {210.0f, 29.0f, 24.0f},   // flying fast just under the flight ceiling
        {210.0f, 120.0f, 24.0f},  // far higher than any hero can fly
        {250.0f, 0.0f, 12.0f},    // walls moved out in the file
    };
    for (const Case& c : cases) {
        for (engine::GameObject* root : engine.RootObjects()) engine.Destroy(root);
        Step();
        BuildCity(c.edgeAt == 210.0f ? CityMap::Load(ReadCityFile(), "City.json")
                                     : MapWithEdgeAt(c.edgeAt));
        for (const Direction& d : kDirections) {
            const std::string what = std::string(d.name) + " at edge " + std::to_string(c.edgeAt) +
                                     ", height " + std::to_string(c.height);
            engine::CharacterController* mover = Mover(d.start + glm::vec3(0, c.height + 0.2f, 0));
            engine::Transform& body = mover->gameObject().transform();
            float farthest = 0.0f;
            for (int i = 0; i < static_cast<int>(6.0f / kStep); ++i) {  // six seconds
                const glm::vec3 fall = c.height > 0.0f ? glm::vec3(0.0f) : glm::vec3(0, -0.2f, 0);
                mover->Move(d.way * (c.speed * kStep) + fall);
                Step();
                farthest = std::max(farthest, Out(d, body.position()));
            }
            EXPECT_LT(farthest, c.edgeAt) << what << ": went through the wall";
            EXPECT_GT(farthest, c.edgeAt - 1.0f) << what << ": never reached the wall";
            engine.Destroy(&mover->gameObject());
            Step();
        }
    }
}

TEST_F(CityEdge, ThrownThingsBounceBackInside) {
    BuildCity(CityMap::Load(ReadCityFile(), "City.json"));
    struct Throw {
        const char* what;
        float radius;
        glm::vec3 velocity;  // along the wall's way, then up
    };
    const Throw throws[] = {
        {"spinner", 0.4f, {60.0f, 0.5f, 0.0f}},
        {"car flung high", 1.5f, {30.0f, 25.0f, 0.0f}},
    };
    for (const Throw& t : throws)
        for (const Direction& d : kDirections) {
            engine::GameObject* thing = engine.CreateGameObject(t.what);
            thing->transform().SetPosition(d.start + glm::vec3(0.0f, 2.0f, 0.0f) - d.way * 6.0f);
            thing->AddComponent<engine::SphereCollider>()->radius = t.radius;
            auto* body = thing->AddComponent<engine::Rigidbody>();
            Step();
            body->SetVelocity(d.way * t.velocity.x + glm::vec3(0.0f, t.velocity.y, 0.0f));
            float farthest = 0.0f;
            for (int i = 0; i < static_cast<int>(5.0f / kStep); ++i) {
                Step();
                farthest = std::max(farthest, Out(d, thing->transform().position()));
            }
            // The middle stays inside; the surface sinks at most a hand into the wall.
            EXPECT_LT(farthest, map_.edge.at) << t.what << " " << d.name;
            EXPECT_LT(farthest + t.radius, map_.edge.at + 0.25f) << t.what << " " << d.name;
            EXPECT_GT(farthest + t.radius, map_.edge.at - 1.0f)
                << t.what << " " << d.name << ": never reached the wall";
            engine.Destroy(thing);
            Step();
        }
}

TEST_F(CityEdge, TheWallsCannotBeSeenOrStoodOn) {
    BuildCity(CityMap::Load(ReadCityFile(), "City.json"));
    int walls = 0;
    for (const char* name :
         {"City/Edge North", "City/Edge South", "City/Edge East", "City/Edge West"}) {
        engine::GameObject* wall = engine.Find(name);
        ASSERT_NE(wall, nullptr) << name;
        ++walls;
        EXPECT_EQ(wall->GetComponentInChildren<engine::MeshRenderer>(), nullptr) << name;
        EXPECT_FALSE(wall->CompareTag(GameTags::Floor)) << name << ": flight would land on it";
        const auto* box = wall->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << name;
        EXPECT_FALSE(box->isTrigger) << name;
        EXPECT_GE(box->size.y, map_.HighestRoof()) << name;
    }
    EXPECT_EQ(walls, 4);
}

}  // namespace
