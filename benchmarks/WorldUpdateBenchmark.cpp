// The world at bullet-hell scale: updates of thousands of moving objects,
// with the broad phase and with the exhaustive search it replaced, the cost
// of making and deleting objects, drawing with most objects out of view, and
// the memory one object takes.
#include "engine/core/Box.h"
#include "engine/core/Vector.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int HARD_OBJECTS = 50;
constexpr float WORLD_SIZE = 200.0f;

void startWorld() {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    world.startUp();
    world.setBoundary(ks::Box(ks::Vector(), WORLD_SIZE, WORLD_SIZE));
    world.setView(ks::Box(ks::Vector(), 80, 24));
}

// 50 still HARD blocks of 4 x 4 spaces, spread over the world.
void addBlocks() {
    for (int i = 0; i < HARD_OBJECTS; ++i) {
        ks::Object* p_block = new ks::Object;
        p_block->setPosition(ks::Vector(20.0f + (i % 10) * 16.0f, 20.0f + (i / 10) * 32.0f));
        p_block->setBox(ks::Box(ks::Vector(-2, -2), 4, 4));
    }
}

// A SOFT object drifting slowly in one of 35 directions, placed by its
// number so that the movers cover the world.
ks::Object* addMover(int i) {
    ks::Object* p_mover = new ks::Object;
    p_mover->setSolidness(ks::SOFT);
    p_mover->setPosition(ks::Vector(static_cast<float>(i % 197) + 1.0f, static_cast<float>(i * 7 % 193) + 1.0f));
    p_mover->setVelocity(ks::Vector(((i % 7) - 3) * 0.01f, ((i % 5) - 2) * 0.01f + 0.005f));
    return p_mover;
}

void addMovers(int movers) {
    for (int i = 0; i < movers; ++i)
        addMover(i);
}

double millisecondsOf(void (ks::WorldManager::*work)()) {
    const auto start = std::chrono::steady_clock::now();
    (ks::WorldManager::getInstance().*work)();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One turn of the world's update with the given number of SOFT objects
// drifting among 50 still HARD ones, with the broad phase (second argument
// 1) or the exhaustive search (0), which tests every mover against every
// solid object.
void worldUpdate(benchmark::State& state) {
    startWorld();
    ks::WorldManager& world = ks::WorldManager::getInstance();
    world.setBroadPhase(state.range(1) != 0);
    addBlocks();
    const int movers = static_cast<int>(state.range(0));
    addMovers(movers);

    for (auto _ : state)
        world.update();

    state.counters["objects"] = static_cast<double>(movers + HARD_OBJECTS);
    world.shutDown();
    world.setBroadPhase(true);
}

BENCHMARK(worldUpdate)
    ->ArgNames({"movers", "grid"})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({5000, 1})
    ->Args({5000, 0})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);
// The exhaustive search takes seconds per update here: a few will do.
BENCHMARK(worldUpdate)->ArgNames({"movers", "grid"})->Args({20000, 0})->Iterations(3)->Unit(benchmark::kMillisecond);

// Both ways on the same world, one after the other in every iteration, so
// that both see the same load on the machine. The counters give each way's
// update time and the broad phase's share of the exhaustive search's.
void worldUpdateSideBySide(benchmark::State& state) {
    startWorld();
    ks::WorldManager& world = ks::WorldManager::getInstance();
    addBlocks();
    addMovers(static_cast<int>(state.range(0)));

    double grid_ms = 0.0;
    double reference_ms = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        world.setBroadPhase(true);
        state.ResumeTiming();
        grid_ms += millisecondsOf(&ks::WorldManager::update);
        state.PauseTiming();
        world.setBroadPhase(false);
        state.ResumeTiming();
        reference_ms += millisecondsOf(&ks::WorldManager::update);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["grid_ms"] = grid_ms / iterations;
    state.counters["reference_ms"] = reference_ms / iterations;
    state.counters["grid_share"] = grid_ms / reference_ms;
    world.shutDown();
    world.setBroadPhase(true);
}
BENCHMARK(worldUpdateSideBySide)->ArgName("movers")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(worldUpdateSideBySide)->ArgName("movers")->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Making and deleting objects while 20000 others are alive: each iteration
// makes 1000 movers, placed and set moving, and deletes them again, oldest
// first. The counter gives the time per object, making and deleting.
void objectCreateDelete(benchmark::State& state) {
    constexpr int BATCH = 1000;
    startWorld();
    ks::WorldManager& world = ks::WorldManager::getInstance();
    addBlocks();
    addMovers(static_cast<int>(state.range(0)));

    std::vector<ks::Object*> batch(BATCH);
    int made = 0;
    for (auto _ : state) {
        for (ks::Object*& p_o : batch)
            p_o = addMover(made++);
        for (ks::Object* p_o : batch)
            delete p_o;
    }
    state.SetItemsProcessed(state.iterations() * BATCH);
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations() * BATCH),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    world.shutDown();
}
BENCHMARK(objectCreateDelete)->ArgName("alive")->Arg(20000)->Unit(benchmark::kMicrosecond);

// The drawing walk with most objects out of view: 20000 movers over a world
// of 200 x 200 spaces, of which the 80 x 24 view shows about one in twenty.
// The objects have no sprite, so what is measured is walking and culling.
void worldDrawCulling(benchmark::State& state) {
    startWorld();
    ks::WorldManager& world = ks::WorldManager::getInstance();
    addBlocks();
    addMovers(static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.draw();
    world.shutDown();
}
BENCHMARK(worldDrawCulling)->ArgName("movers")->Arg(20000)->Unit(benchmark::kMicrosecond);

long residentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// What one object costs: its size, and the heap and resident memory that
// 20000 movers take with everything the world files them in (lists, grid).
void objectMemory(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    startWorld();
    ks::WorldManager& world = ks::WorldManager::getInstance();
    double heap_bytes = 0.0;
    double resident_bytes = 0.0;
    for (auto _ : state) {
        const size_t heap_before = mallinfo2().uordblks;
        const long resident_before = residentBytes();
        addMovers(count);
        heap_bytes += static_cast<double>(mallinfo2().uordblks - heap_before);
        resident_bytes += static_cast<double>(residentBytes() - resident_before);
        state.PauseTiming();
        world.shutDown();
        startWorld();
        state.ResumeTiming();
    }
    const double objects = static_cast<double>(state.iterations()) * count;
    state.counters["sizeof_Object"] = sizeof(ks::Object);
    state.counters["heap_bytes_per_object"] = heap_bytes / objects;
    state.counters["resident_bytes_per_object"] = resident_bytes / objects;
    world.shutDown();
}
// Run it on its own (--benchmark_filter=objectMemory) for the resident
// figure: memory that earlier benchmarks freed is reused without growing the
// resident set.
BENCHMARK(objectMemory)->ArgName("objects")->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
