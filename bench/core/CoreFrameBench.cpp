// One frame of the core with a crowd of objects: every object carries three
// components, one in ten of them a component with an Update. The per-object
// counter shows whether the cost of a frame grows linearly with the crowd.
// BM_SleepingRoutines: a frame of a crowd whose routines mostly sleep on timed waits
// (a wanderer's heading changes every few seconds), a few of them coming due each frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

// A component with no frame callbacks (a collider, a marker, a renderer's data).
class Passive final : public engine::Component {
    ENGINE_COMPONENT(Passive)
};

// A component that does a little work every frame.
class Mover final : public engine::Component {
    ENGINE_COMPONENT(Mover)
public:
    float travelled = 0.0f;

protected:
    void Update() override { travelled += engine().time().deltaTime; }
};

void BuildCrowd(engine::Engine& engine, int objects) {
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* object = engine.CreateGameObject("crowd");
        object->AddComponent<Passive>();
        object->AddComponent<Passive>();
        if (i % 10 == 0)
            object->AddComponent<Mover>();
        else
            object->AddComponent<Passive>();
    }
}

void BM_CoreFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Engine engine;
    BuildCrowd(engine, objects);
    engine.RunFrame(1.0 / 60.0);  // start steps out of the way
    for (auto _ : state) engine.RunFrame(1.0 / 60.0);
    state.counters["objects"] = objects;
    state.counters["per_object"] = benchmark::Counter(
        objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreFrame)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Picks a new heading every `interval` seconds, for ever.
class Wanderer final : public engine::Component {
    ENGINE_COMPONENT(Wanderer)
public:
    int turns = 0;
    engine::Routine Wander(float interval) {
        for (;;) {
            co_await engine::WaitForSeconds{interval};
            ++turns;
        }
    }
};

void BM_SleepingRoutines(benchmark::State& state) {
    const int routines = static_cast<int>(state.range(0));
    engine::Engine engine;
    for (int i = 0; i < routines; ++i) {
        auto* wanderer = engine.CreateGameObject("wanderer")->AddComponent<Wanderer>();
        wanderer->StartCoroutine(wanderer->Wander(1.0f + 0.01f * static_cast<float>(i % 300)));
    }
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state) engine.RunFrame(1.0 / 60.0);
    state.counters["routines"] = routines;
    state.counters["per_routine"] = benchmark::Counter(
        routines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SleepingRoutines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
