// The cost of one game-loop step, without the sleep that paces the loop.
#include "engine/app/GameManager.h"
#include "engine/core/Event.h"
#include "engine/core/EventStep.h"
#include "engine/world/Object.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class Stepper : public ks::Object {
public:
    int eventHandler(const ks::Event* p_event) override {
        if (p_event->getType() == ks::STEP_EVENT)
            ++steps;
        return 1;
    }
    long steps = 0;
};

// The engine, started once for all benchmarks with its log and configuration
// in a scratch folder and no window.
class HeadlessEngine {
public:
    HeadlessEngine() {
        m_dir = std::filesystem::temp_directory_path() / "kestrune-benchmark";
        std::filesystem::create_directories(m_dir);
        std::ofstream(m_dir / "ks-config.txt") << "headless:true,\n";
        setenv("KESTRUNE_CONFIG", (m_dir / "ks-config.txt").c_str(), 1);
        setenv("KESTRUNE_LOG", (m_dir / "benchmark.log").c_str(), 1);
        m_started = ks::GameManager::getInstance().startUp() == 0;
    }
    ~HeadlessEngine() {
        ks::GameManager::getInstance().shutDown();
        std::filesystem::remove_all(m_dir);
    }
    bool started() const { return m_started; }

private:
    std::filesystem::path m_dir;
    bool m_started = false;
};

HeadlessEngine& engine() {
    static HeadlessEngine headless_engine;
    return headless_engine;
}

// Objects registered for the step event; they leave the world on destruction.
std::vector<std::unique_ptr<Stepper>> makeSteppers(int count) {
    std::vector<std::unique_ptr<Stepper>> steppers;
    for (int i = 0; i < count; ++i) {
        steppers.push_back(std::make_unique<Stepper>());
        steppers.back()->registerInterest(ks::STEP_EVENT);
    }
    return steppers;
}

// Delivering the step event alone.
void BM_StepEventDelivery(benchmark::State& state) {
    if (!engine().started()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    const auto steppers = makeSteppers(static_cast<int>(state.range(0)));
    ks::GameManager& game = ks::GameManager::getInstance();
    const ks::EventStep step(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.onEvent(&step));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepEventDelivery)->Arg(0)->Arg(1000);

// A whole step: the step event and every manager's share of it.
void BM_LoopStep(benchmark::State& state) {
    if (!engine().started()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    const auto steppers = makeSteppers(static_cast<int>(state.range(0)));
    ks::GameManager& game = ks::GameManager::getInstance();
    for (auto _ : state)
        game.step();
    benchmark::DoNotOptimize(steppers.empty() ? 0 : steppers.front()->steps);
}
BENCHMARK(BM_LoopStep)->Arg(0)->Arg(1000);

} // namespace
