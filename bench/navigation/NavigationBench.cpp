// A* and agent steps on a level-sized city: 400 x 400 m at 1 m cells, a 5 x 5
// grid of 56 m blocks between 20 m streets (14 m of road, 3 m of pavement on
// each side), four 24 x 24 m buildings per block with alleys between them, and
// a park in the middle block.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationWorld.h"

namespace {

using engine::NavBox;

// Six streets and five blocks must fill the 400 m side exactly: 6 * 20 + 5 * 56 = 400. With a
// pitch of 76 the streets start at 0, 76, 152, 228, 304 and 380.
constexpr float kStreet = 20.0f;
constexpr float kBlock = 56.0f;
constexpr float kPitch = kStreet + kBlock;

// Area numbers are positions in areaNames: 1 is Road, 2 is Pavement. Two separate loops put every
// road box after every pavement box; in a single loop the pavement of a later street would follow
// the road it crosses.
engine::NavGridSettings City() {
    engine::NavGridSettings settings;
    settings.groundMin = {0, 0};
    settings.groundMax = {400, 400};
    settings.cellSize = 1.0f;
    settings.agentRadius = 0.5f;
    settings.areaNames = {"Walkable", "Road", "Pavement"};
    for (int i = 0; i <= 5; ++i) {
        const float s = i * kPitch;
        // Pavement over the whole street width, then the road down its middle.
        settings.areas.push_back({NavBox::FromCorners({s, 0}, {s + kStreet, 400}), 2});
        settings.areas.push_back({NavBox::FromCorners({0, s}, {400, s + kStreet}), 2});
    }
    for (int i = 0; i <= 5; ++i) {
        const float s = i * kPitch;
        // Keeps 3 m of pavement on both sides: the street from 76 to 96 has its road from 79 to
        // 93.
        settings.areas.push_back({NavBox::FromCorners({s + 3, 0}, {s + kStreet - 3, 400}), 1});
        settings.areas.push_back({NavBox::FromCorners({0, s + 3}, {400, s + kStreet - 3}), 1});
    }
    for (int bx = 0; bx < 5; ++bx) {
        for (int bz = 0; bz < 5; ++bz) {
            if (bx == 2 && bz == 2) continue;  // the park
            // A block begins where its street ends. Block 0 covers 20 to 76 and its buildings 22
            // to 46 and 50 to 74, which leaves 2 m at the edges and a 4 m alley.
            const glm::vec2 low(kStreet + bx * kPitch, kStreet + bz * kPitch);
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    const glm::vec2 corner = low + glm::vec2(2 + i * 28.0f, 2 + j * 28.0f);
                    settings.obstacles.push_back(NavBox::FromCorners(corner, corner + 24.0f));
                }
        }
    }
    return settings;
}

engine::NavigationWorld& World() {
    // Built on the first call and then shared, so call it before the timing loop and leave no
    // agent joined afterwards.
    static engine::NavigationWorld world(City());
    return world;
}

// Walkable point pairs, fixed seed; `maxApart` limits their distance (chases).
std::vector<std::pair<glm::vec2, glm::vec2>> Pairs(size_t count, float maxApart) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> anywhere(0.0f, 400.0f);
    std::uniform_real_distribution<float> near(-maxApart, maxApart);
    std::vector<std::pair<glm::vec2, glm::vec2>> pairs;
    const engine::NavGrid& grid = World().grid();
    while (pairs.size() < count) {
        const glm::vec2 a(anywhere(random), anywhere(random));
        // The limit holds per axis: with maxApart 20 the points can be about 28 m apart
        // diagonally. Zero picks the second point anywhere in the city.
        const glm::vec2 b = maxApart > 0 ? a + glm::vec2(near(random), near(random))
                                         : glm::vec2(anywhere(random), anywhere(random));
        // A pair with a blocked end is dropped and drawn again. Whether a path joins the two ends
        // is not checked.
        if (grid.WalkableAt(a, engine::kAllAreas) && grid.WalkableAt(b, engine::kAllAreas))
            pairs.emplace_back(a, b);
    }
    return pairs;
}

void BM_BuildCityGrid(benchmark::State& state) {
    const engine::NavGridSettings settings = City();
    // City() stays outside the loop, so the time is that of building and destroying the grid.
    for (auto _ : state) {
        engine::NavGrid grid(settings);
        benchmark::DoNotOptimize(grid.AreaAt({200, 200}));
    }
}
BENCHMARK(BM_BuildCityGrid)->Unit(benchmark::kMillisecond);

void RunPairs(benchmark::State& state, const std::vector<std::pair<glm::vec2, glm::vec2>>& pairs,
              engine::AreaMask mask) {
    engine::PathFinder finder(World().grid());
    engine::NavPath path;
    size_t i = 0;
    double expanded = 0, length = 0;
    for (auto _ : state) {
        // Cycles through the pairs, which must not be empty; the finder and the path are reused
        // between searches.
        const auto& [from, to] = pairs[i++ % pairs.size()];
        finder.FindPath(from, to, mask, path);
        expanded += finder.lastExpanded();
        length += path.Length();
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["cells_expanded"] =
        benchmark::Counter(expanded, benchmark::Counter::kAvgIterations);
    state.counters["path_m"] = benchmark::Counter(length, benchmark::Counter::kAvgIterations);
}

void BM_AStarCornerToCorner(benchmark::State& state) {
    RunPairs(state, {{{10, 10}, {390, 390}}}, engine::kAllAreas);
}
BENCHMARK(BM_AStarCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_AStarCarAcrossTownOnRoads(benchmark::State& state) {
    const engine::AreaMask road = World().grid().MaskOf({"Road"});
    // All four ends lie on crossings, inside the road strips (3 to 17 and 383 to 397), as the road
    // mask requires.
    RunPairs(state, {{{10, 10}, {390, 390}}, {{10, 390}, {390, 10}}}, road);
}
BENCHMARK(BM_AStarCarAcrossTownOnRoads)->Unit(benchmark::kMicrosecond);

void BM_AStarRandomPairs(benchmark::State& state) {
    RunPairs(state, Pairs(256, 0.0f), engine::kAllAreas);
}
BENCHMARK(BM_AStarRandomPairs)->Unit(benchmark::kMicrosecond);

void BM_AStarShortChase(benchmark::State& state) {
    RunPairs(state, Pairs(256, 20.0f), engine::kAllAreas);
}
BENCHMARK(BM_AStarShortChase)->Unit(benchmark::kMicrosecond);

// Ten seconds (600 frames of 1/60 s) of 30 walkers and 20 cars crossing the
// city, all on their way; paths are planned outside the timing.
void BM_FiftyAgentsTenSeconds(benchmark::State& state) {
    engine::NavigationWorld& world = World();
    const auto pairs = Pairs(50, 0.0f);
    const engine::AreaMask road = world.grid().MaskOf({"Road"});
    constexpr int kFrames = 600;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::NavAgent> agents(pairs.size());
        for (size_t i = 0; i < agents.size(); ++i) {
            agents[i].position = pairs[i].first;
            if (i >= 30) {
                agents[i].settings.speed = 10.0f;
                agents[i].settings.acceleration = 20.0f;
                agents[i].settings.areaMask = road;
                // Cars start at the road point nearest to their random one. The result is
                // dereferenced unchecked, so one must be found; the 1000 m radius exceeds the
                // city's diagonal of about 566 m.
                agents[i].position = *world.NearestWalkable(pairs[i].first, road, 1000.0f);
            }
            world.Join(agents[i]);
            agents[i].SetDestination(world, pairs[i].second);
        }
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            for (engine::NavAgent& agent : agents) agent.Step(1.0f / 60.0f, world);
        state.PauseTiming();
        // The agents die with the iteration while the world lives on, so they leave first;
        // otherwise they would still be joined when the next fifty arrive.
        for (engine::NavAgent& agent : agents) world.Leave(agent);
        state.ResumeTiming();
    }
    // An inverted rate: the time of an iteration divided by its 600 frames. An iteration of 12 ms
    // shows as 20 us.
    state.counters["frame_us"] = benchmark::Counter(
        static_cast<double>(kFrames),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FiftyAgentsTenSeconds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
