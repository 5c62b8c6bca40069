// One frame of the core with a crowd of objects: every object carries three
// components, one in ten of them a component with an Update. The per-object
// counter shows whether the cost of a frame grows linearly with the crowd.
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

}  // namespace
