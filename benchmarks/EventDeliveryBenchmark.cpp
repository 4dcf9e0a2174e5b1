// Event delivery through the world manager, matching an event to its
// interest list by the id of its type against the reference that compares
// type names (EventManager::setMatchingByName), side by side.
#include "engine/core/Event.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

class Receiver : public ks::Object {
public:
    int eventHandler(const ks::Event*) override {
        ++received;
        return 1;
    }
    long received = 0;
};

// The world's table holds the given number of a game's own event types, each
// with one interested object; every round delivers one event of each type.
class Deliveries {
public:
    explicit Deliveries(int types) {
        for (int i = 0; i < types; ++i) {
            // Names as a game gives them, sharing a prefix, as the engine's
            // own "ks-" names do.
            const std::string name = "game-event-" + std::to_string(i);
            m_receivers.push_back(std::make_unique<Receiver>());
            m_receivers.back()->registerInterest(name);
            m_events.emplace_back();
            m_events.back().setType(name);
        }
    }

    // Nanoseconds per delivery over the given rounds, matching by name or by id.
    double nanosecondsPerDelivery(int rounds, bool by_name) {
        ks::WorldManager& world = ks::WorldManager::getInstance();
        world.setMatchingByName(by_name);
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < rounds; ++round)
            for (const ks::Event& event : m_events)
                benchmark::DoNotOptimize(world.onEvent(&event));
        const double elapsed =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        world.setMatchingByName(false);
        return elapsed / (static_cast<double>(rounds) * static_cast<double>(m_events.size()));
    }

    long received() const {
        long total = 0;
        for (const auto& p_receiver : m_receivers)
            total += p_receiver->received;
        return total;
    }

private:
    std::vector<std::unique_ptr<Receiver>> m_receivers;
    std::vector<ks::Event> m_events;
};

// Both ways on the same table, one after the other in every iteration, so
// that both see the same load on the machine. The counters give each way's
// time per delivery and the ids' share of the names' time.
void eventDeliverySideBySide(benchmark::State& state) {
    constexpr int ROUNDS = 1000;
    ks::WorldManager& world = ks::WorldManager::getInstance();
    world.startUp();
    double ids_ns = 0.0;
    double names_ns = 0.0;
    {
        Deliveries deliveries(static_cast<int>(state.range(0)));
        for (auto _ : state) {
            ids_ns += deliveries.nanosecondsPerDelivery(ROUNDS, false);
            names_ns += deliveries.nanosecondsPerDelivery(ROUNDS, true);
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["ids_ns"] = ids_ns / iterations;
        state.counters["names_ns"] = names_ns / iterations;
        state.counters["ids_share"] = ids_ns / names_ns;
        if (deliveries.received() != 2L * ROUNDS * state.range(0) * state.iterations())
            state.SkipWithError("an event missed its receiver");
    }
    world.shutDown();
}
BENCHMARK(eventDeliverySideBySide)->ArgName("types")->Arg(4)->Arg(16)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
