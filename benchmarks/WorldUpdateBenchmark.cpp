#include "engine/core/Box.h"
#include "engine/core/Vector.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int HARD_OBJECTS = 50;
constexpr float WORLD_SIZE = 200.0f;

// One turn of the world's update with the given number of SOFT objects
// drifting among 50 still HARD ones: every mover is tested against every
// solid object, and runs into the HARD ones now and then.
void worldUpdate(benchmark::State& state) {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    world.startUp();
    world.setBoundary(ks::Box(ks::Vector(), WORLD_SIZE, WORLD_SIZE));
    world.setView(ks::Box(ks::Vector(), 80, 24));

    for (int i = 0; i < HARD_OBJECTS; ++i) {
        ks::Object* p_block = new ks::Object;
        p_block->setPosition(ks::Vector(20.0f + (i % 10) * 16.0f, 20.0f + (i / 10) * 32.0f));
        p_block->setBox(ks::Box(ks::Vector(-2, -2), 4, 4));
    }
    const int movers = static_cast<int>(state.range(0));
    for (int i = 0; i < movers; ++i) {
        ks::Object* p_mover = new ks::Object;
        p_mover->setSolidness(ks::SOFT);
        p_mover->setPosition(ks::Vector(static_cast<float>(i % 197) + 1.0f, static_cast<float>(i * 7 % 193) + 1.0f));
        p_mover->setVelocity(ks::Vector(((i % 7) - 3) * 0.01f, ((i % 5) - 2) * 0.01f + 0.005f));
    }

    for (auto _ : state)
        world.update();

    state.counters["objects"] = static_cast<double>(movers + HARD_OBJECTS);
    world.shutDown();
}

BENCHMARK(worldUpdate)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
