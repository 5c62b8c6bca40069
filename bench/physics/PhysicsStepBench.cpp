// One physics step of a level-sized city: 300 static colliders (ground, buildings,
// props, a few trigger zones), 100 rigid bodies (enemies, cars, crates, flying
// spinners) and 50 walking characters, as a level of the game has at most; and
// the same city with 1,000 bodies (the goal: a step within 1 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/World.h"

namespace {

using namespace engine::physics;

constexpr float kStep = 0.02f;

struct City {
    World world;
    std::vector<BodyId> bodies;
    std::vector<ColliderId> walkers;
    std::vector<float> headings;
    int step = 0;

    explicit City(int bodyCount) {
        // Ground: 400 × 400 m.
        AddStatic(Shape::Box({200.0f, 0.5f, 200.0f}), {0.0f, -0.5f, 0.0f}, false);
        // A 5 × 5 grid of blocks, 60 m wide with 20 m streets; each block holds 8 buildings.
        int statics = 1;
        for (int bx = 0; bx < 5; ++bx)
            for (int bz = 0; bz < 5; ++bz) {
                const glm::vec2 corner(-200.0f + 20.0f + float(bx) * 80.0f,
                                       -200.0f + 20.0f + float(bz) * 80.0f);
                for (int k = 0; k < 8; ++k, ++statics) {
                    const float x = corner.x + 8.0f + float(k % 4) * 15.0f,
                                z = corner.y + 10.0f + float(k / 4) * 35.0f;
                    const float height = 6.0f + float((bx * 7 + bz * 3 + k) % 5) * 4.0f;
                    AddStatic(Shape::Box({6.0f, 0.5f * height, 8.0f}), {x, 0.5f * height, z},
                              false);
                }
            }
        // Props along the streets (lamps, benches, hydrants) and mission zones, up to 300.
        for (int i = 0; statics < 300; ++i, ++statics) {
            const float along = -190.0f + float(i % 40) * 9.5f;
            const float street = -190.0f + float((i / 40) % 6) * 80.0f;
            const bool zone = i % 20 == 0;
            const Shape shape =
                zone ? Shape::Box({4.0f, 2.0f, 4.0f})
                     : (i % 3 == 0 ? Shape::Capsule(0.15f, 4.0f) : Shape::Box({0.6f, 0.4f, 0.3f}));
            AddStatic(shape, {along, zone ? 2.0f : 0.5f, street + 8.0f}, zone);
        }
        // Bodies stand in the streets that run along X (20 m wide, between the blocks),
        // clear of the buildings and of the props and zones near each street's far
        // kerb: 50 along a street, 5 rows across it, one street after the other.
        const float streetEdges[] = {-40.0f, 40.0f, -120.0f, 120.0f};  // lower z of each street
        for (int i = 0; i < bodyCount; ++i) {
            const int street = (i / 250) % 4, column = i % 50, row = (i % 250) / 50;
            const float x = -175.0f + float(column) * 7.0f;
            const float z = streetEdges[street] + 2.0f + float(row) * 2.5f;
            BodyDesc desc;
            ColliderDesc part;
            if (i % 4 == 0) {  // an enemy with its hit trigger
                desc.settings.freezeRotation = true;
                part.shape = Shape::Capsule(0.4f, 1.8f);
                desc.pose.position = {x, 0.9f, z};
            } else if (i % 4 == 1) {  // a car, parked along the street
                desc.settings.mass = 5.0f;
                part.shape = Shape::Box({2.0f, 0.6f, 1.0f});
                desc.pose.position = {x, 0.6f, z};
            } else if (i % 4 == 2) {  // a crate
                part.shape = Shape::Box(glm::vec3(0.4f));
                desc.pose.position = {x, 0.4f + float(i % 3), z};
            } else {  // a spinner in flight, down the street
                desc.settings.useGravity = false;
                desc.settings.mass = 0.1f;
                part.shape = Shape::Sphere(0.1f);
                desc.pose.position = {x, 1.5f, z};
                desc.velocity = {30.0f, 0.0f, float(i % 7) * 0.5f - 1.5f};
            }
            const BodyId body = world.AddBody(desc);
            part.body = body;
            world.AddCollider(part);
            if (i % 4 == 0) {
                ColliderDesc hit;
                hit.shape = Shape::Capsule(0.6f, 2.0f);
                hit.isTrigger = true;
                hit.body = body;
                world.AddCollider(hit);
            }
            bodies.push_back(body);
        }
        // 50 pedestrians in a street along Z (x 40..60), away from the parked bodies,
        // walking circles of about 10 m.
        for (int i = 0; i < 50; ++i) {
            MoverDesc desc;
            desc.position = {44.0f + float(i % 5) * 3.0f, 0.08f, -90.0f + float(i / 5) * 4.0f};
            walkers.push_back(world.AddMover(desc));
            headings.push_back(float(i) * 0.7f);
        }
        for (int i = 0; i < 100; ++i) Advance();  // settle
    }

    void AddStatic(const Shape& shape, const glm::vec3& at, bool trigger) {
        ColliderDesc desc;
        desc.shape = shape;
        desc.pose.position = at;
        desc.isTrigger = trigger;
        world.AddCollider(desc);
    }

    size_t AwakeBodies() const {
        size_t awake = 0;
        for (const BodyId& body : bodies) awake += world.IsAwake(body) ? 1 : 0;
        return awake;
    }

    /// What a game frame asks of the physics: characters move, some bodies get knocked, one step.
    void Advance() {
        for (size_t i = 0; i < walkers.size(); ++i) {
            headings[i] += 0.01f;
            world.Move(walkers[i],
                       {std::sin(headings[i]) * 0.1f, -0.02f, std::cos(headings[i]) * 0.1f});
        }
        const BodyId knocked = bodies[size_t(step) % bodies.size()];
        world.AddForce(knocked, {0.0f, 100.0f, 300.0f});
        world.Step(kStep);
        ++step;
    }
};

void BM_CityStepWithMovers(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        city.Advance();
        benchmark::DoNotOptimize(city.world.events().data());
    }
    state.counters["awake"] = double(city.AwakeBodies());
    state.counters["events"] = double(city.world.events().size());
}
BENCHMARK(BM_CityStepWithMovers)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CityStepOnly(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        city.world.Step(kStep);
        benchmark::DoNotOptimize(city.world.events().data());
    }
}
BENCHMARK(BM_CityStepOnly)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CityMoversOnly(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < city.walkers.size(); ++i) {
            city.headings[i] += 0.01f;
            city.world.Move(city.walkers[i], {std::sin(city.headings[i]) * 0.1f, -0.02f,
                                              std::cos(city.headings[i]) * 0.1f});
        }
    }
}
BENCHMARK(BM_CityMoversOnly)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CityGroundAndGunRays(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    RaycastHit hit;
    for (auto _ : state) {
        // 50 ground checks (2 m down) and 50 gun shots (100 m across the city).
        for (int i = 0; i < 50; ++i) {
            const glm::vec3 at = city.world.MoverPosition(city.walkers[size_t(i)]);
            benchmark::DoNotOptimize(city.world.Raycast(at + glm::vec3(0.0f, 1.0f, 0.0f),
                                                        {0.0f, -1.0f, 0.0f}, 1.16f, 0xFFFFFFFFu,
                                                        QueryTriggers::Ignore, &hit));
            const float angle = float(i) * 0.37f;
            benchmark::DoNotOptimize(city.world.Raycast(
                at + glm::vec3(0.0f, 1.5f, 0.0f), {std::sin(angle), 0.0f, std::cos(angle)}, 100.0f,
                0xFFFFFFFFu, QueryTriggers::Ignore, &hit));
        }
    }
}
BENCHMARK(BM_CityGroundAndGunRays)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
