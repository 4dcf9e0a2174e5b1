// A world update of a screen crowded with the game's own bullets, with the
// collision kinds the game gives them (shots never meet shots) and without
// any (every pair meets, as before objects had kinds), side by side.
#include "engine/core/Box.h"
#include "engine/core/LogManager.h"
#include "engine/core/PlatformTime.h"
#include "engine/core/Random.h"
#include "engine/core/Vector.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/world/CollisionFilter.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/Bullet.h"
#include "game/FirePatterns.h"
#include "game/GameObjectTypes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using shooter::Bullet;
using shooter::BULLET_TYPE;
using shooter::fireRings;

namespace {

// The game's grid of 80 x 24 spaces.
constexpr float WORLD_WIDTH = 80.0f;
constexpr float WORLD_HEIGHT = 24.0f;
constexpr int RING_BULLETS = 25;
// Ring centres stay this far inside the world, as in ks-bullet-storm, so
// that every bullet starts on the screen.
constexpr int RING_INSET = 7;

// The headless world of the game, with the sprites its bullets show.
void startGameWorld() {
    ks::LogManager::getInstance().setLogLevel(0);
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    resources.startUp();
    const std::string sprites = std::string(KESTRUNE_SOURCE_DIR) + "/data/sprites/";
    resources.loadSprite(sprites + "bullet-spr.txt", "bullet");
    resources.loadSprite(sprites + "simple-bullet-spr.txt", "SimpleBullet");
    ks::WorldManager& world = ks::WorldManager::getInstance();
    world.startUp();
    world.setBoundary(ks::Box(ks::Vector(), WORLD_WIDTH, WORLD_HEIGHT));
    world.setView(ks::Box(ks::Vector(), WORLD_WIDTH, WORLD_HEIGHT));
}

void stopGameWorld() {
    ks::WorldManager::getInstance().shutDown();
    ks::ResourceManager::getInstance().shutDown();
}

// Fires the boss's rings at random points until about that many bullets fly.
void fillWithRings(int bullets) {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    for (int held = world.objectsOfType(BULLET_TYPE).getCount(); held + RING_BULLETS <= bullets; held += RING_BULLETS) {
        const float x =
            static_cast<float>(RING_INSET + ks::randomInt() % static_cast<int>(WORLD_WIDTH - 2 * RING_INSET));
        const float y =
            static_cast<float>(RING_INSET + ks::randomInt() % static_cast<int>(WORLD_HEIGHT - 2 * RING_INSET));
        fireRings(ks::Vector(x, y), 1);
    }
}

// Every bullet either as the game makes it, or meeting everything.
void setKinds(bool game_kinds) {
    const ks::ObjectList bullets = ks::WorldManager::getInstance().objectsOfType(BULLET_TYPE);
    for (ks::ObjectListIterator it(&bullets); !it.isDone(); it.next()) {
        auto* p_bullet = static_cast<Bullet*>(it.currentObject());
        if (game_kinds) {
            p_bullet->setOwner(p_bullet->getOwner()); // the owner decides the kinds
        } else {
            p_bullet->setCollisionKind(ks::DEFAULT_COLLISION_KIND);
            p_bullet->setCollisionMask(ks::MEETS_EVERY_KIND);
        }
    }
}

// The wall time and the processor time of one world update, added to the
// sums; on a shared machine the processor time is the steadier of the two.
void timeUpdate(double& wall_ms, double& processor_ms) {
    const double processor_start = ks::platform::threadProcessorMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    ks::WorldManager::getInstance().update();
    wall_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    processor_ms += ks::platform::threadProcessorMilliseconds() - processor_start;
}

// Each iteration updates the same scene twice, once with the game's kinds
// and once without, so that both see the same bullets under the same load on
// the machine; between iterations the bullets that left are replaced. The
// counters give each way's update time, wall and processor, and the kinds'
// share of the processor time without them.
void bulletUpdateKindsSideBySide(benchmark::State& state) {
    const int bullets = static_cast<int>(state.range(0));
    startGameWorld();
    ks::seedRandom(1);
    fillWithRings(bullets);

    double kinds_ms = 0.0;
    double kinds_cpu_ms = 0.0;
    double without_ms = 0.0;
    double without_cpu_ms = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        setKinds(true);
        state.ResumeTiming();
        timeUpdate(kinds_ms, kinds_cpu_ms);
        state.PauseTiming();
        setKinds(false);
        state.ResumeTiming();
        timeUpdate(without_ms, without_cpu_ms);
        state.PauseTiming();
        fillWithRings(bullets);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["kinds_ms"] = kinds_ms / iterations;
    state.counters["without_kinds_ms"] = without_ms / iterations;
    state.counters["kinds_cpu_ms"] = kinds_cpu_ms / iterations;
    state.counters["without_kinds_cpu_ms"] = without_cpu_ms / iterations;
    state.counters["kinds_share"] = kinds_cpu_ms / without_cpu_ms;
    state.counters["bullets"] = ks::WorldManager::getInstance().objectsOfType(BULLET_TYPE).getCount();
    stopGameWorld();
}
BENCHMARK(bulletUpdateKindsSideBySide)->ArgName("bullets")->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
