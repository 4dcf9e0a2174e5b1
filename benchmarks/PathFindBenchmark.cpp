// A path search across the default 80 x 24 world: from the left edge to the
// right edge through a row of walls with gaps at alternating ends, so the
// way winds up and down the whole world.
#include "engine/core/Box.h"
#include "engine/core/Vector.h"
#include "engine/world/Object.h"
#include "engine/world/PathFind.h"
#include "engine/world/PathManager.h"
#include "engine/world/WorldManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 24;

// Walls of one-cell HARD objects every ten columns, each open at the top or
// the bottom in turn.
void buildWalls() {
    for (int x = 10; x < WIDTH; x += 10) {
        const bool open_at_top = (x / 10) % 2 == 0;
        for (int y = 0; y < HEIGHT; ++y) {
            if (open_at_top ? y < 2 : y >= HEIGHT - 2)
                continue;
            ks::Object* p_wall = new ks::Object;
            p_wall->setPosition(ks::Vector(static_cast<float>(x), static_cast<float>(y)));
        }
    }
}

// The whole search, from the start of the search to its arrival, with the
// time per cycleOnce alongside. Argument: 1 with the walls, 0 on open ground.
void BM_PathSearchAcrossTheWorld(benchmark::State& state) {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    world.startUp();
    world.setBoundary(ks::Box(ks::Vector(), WIDTH, HEIGHT));
    if (state.range(0) != 0)
        buildWalls();
    ks::Object* p_seeker = new ks::Object;
    p_seeker->setSolidness(ks::SPECTRAL);
    p_seeker->setPosition(ks::Vector(1, HEIGHT / 2));
    ks::PathManager& paths = ks::PathManager::getInstance();

    long long expansions = 0;
    int status = ks::PathFind::SEARCHING;
    for (auto _ : state) {
        paths.findPath(p_seeker, ks::Vector(WIDTH - 2, HEIGHT / 2));
        ks::PathFind* p_search = p_seeker->getPathFind();
        do {
            status = p_search->cycleOnce();
            ++expansions;
        } while (status == ks::PathFind::SEARCHING);
        benchmark::DoNotOptimize(p_search->getPath());
    }
    if (status != ks::PathFind::FOUND)
        state.SkipWithError("the search did not arrive");
    state.counters["cycleOnce_per_search"] = static_cast<double>(expansions) / static_cast<double>(state.iterations());
    state.counters["time_per_cycleOnce"] =
        benchmark::Counter(static_cast<double>(expansions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    world.shutDown();
}
BENCHMARK(BM_PathSearchAcrossTheWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
