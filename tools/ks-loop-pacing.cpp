// Measures how steadily the game loop keeps its frame time in the real game:
// it starts the engine and the game's title screen as the program does,
// notes the time of every step with a microsecond clock, and reports the
// step periods and the processor time the program used meanwhile.
//
//   ks-loop-pacing [--headless] [--per-character] [steps]
//
// Run it from the game's data folder, where the game finds its assets and
// its configuration. It times 1000 steps unless told otherwise. Without
// --headless it opens the game's window, so it needs a display (xvfb-run
// serves); --per-character draws every character on its own instead of in
// batches, for comparison. Its log goes to KESTRUNE_LOG, or into the
// temporary folder; the title screen's high scores come from KESTRUNE_SCORES,
// or from a file of the temporary folder that no game fills, so that every
// run draws the same empty table.
//
// The exit status is 0 when the loop met its goals: a mean step period
// within 2 % of the frame time, 99 % of the steps within 2 ms of it, and
// less than a tenth of one processor core used.

#include "engine/app/GameManager.h"
#include "engine/app/GameSetUp.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/Object.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int DEFAULT_STEPS = 1000;
constexpr double MEAN_TOLERANCE = 0.02;
constexpr double STEP_TOLERANCE_MS = 2.0;
constexpr double STEADY_SHARE = 0.99;
constexpr double CPU_LIMIT = 0.10;

using SteadyClock = std::chrono::steady_clock;

double processorSecondsUsed() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Notes the moment each step begins, until it has seen steps + 1 of them,
// and then ends the game loop.
class StepTimer : public ks::Object {
public:
    explicit StepTimer(int steps) : m_steps(steps) {
        setType("StepTimer");
        setSolidness(ks::SPECTRAL);
        registerInterest(ks::STEP_EVENT);
        m_starts.reserve(static_cast<size_t>(steps) + 1);
    }

    int eventHandler(const ks::Event* p_event) override {
        if (p_event->getType() != ks::STEP_EVENT)
            return 0;
        if (m_starts.empty())
            m_first_processor_seconds = processorSecondsUsed();
        m_starts.push_back(SteadyClock::now());
        if (static_cast<int>(m_starts.size()) == m_steps + 1) {
            m_processor_seconds = processorSecondsUsed() - m_first_processor_seconds;
            ks::GameManager::getInstance().setGameOver(true);
        }
        return 1;
    }

    // The periods between successive step starts, in milliseconds.
    std::vector<double> periods() const {
        std::vector<double> result;
        for (size_t i = 1; i < m_starts.size(); i++)
            result.push_back(std::chrono::duration<double, std::milli>(m_starts[i] - m_starts[i - 1]).count());
        return result;
    }
    double processorSeconds() const { return m_processor_seconds; }

private:
    int m_steps;
    std::vector<SteadyClock::time_point> m_starts;
    double m_first_processor_seconds = 0.0;
    double m_processor_seconds = 0.0;
};

// Points the engine's log and the high scores into the temporary folder
// unless they are named, and
// for a headless run gives it a configuration of its own that only turns
// the window off (every other setting keeps its default).
void prepareEnvironment(bool headless) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path();
    if (!std::getenv("KESTRUNE_LOG"))
        setenv("KESTRUNE_LOG", (scratch / "ks-loop-pacing.log").c_str(), 1);
    if (!std::getenv("KESTRUNE_SCORES"))
        setenv("KESTRUNE_SCORES", (scratch / "ks-loop-pacing-scores.txt").c_str(), 1);
    if (headless) {
        const std::filesystem::path config = scratch / "ks-loop-pacing-headless.txt";
        std::ofstream(config) << "headless:true,\n";
        setenv("KESTRUNE_CONFIG", config.c_str(), 1);
    }
}

bool report(const std::vector<double>& periods, double processorSeconds, int frameTime) {
    std::vector<double> sorted = periods;
    std::sort(sorted.begin(), sorted.end());
    const double count = static_cast<double>(sorted.size());
    double sum = 0.0;
    for (double p : sorted)
        sum += p;
    const double mean = sum / count;
    double squares = 0.0;
    for (double p : sorted)
        squares += (p - mean) * (p - mean);
    const long steady = std::count_if(sorted.begin(), sorted.end(),
                                      [&](double p) { return std::fabs(p - frameTime) <= STEP_TOLERANCE_MS; });
    auto percentile = [&](double share) { return sorted[static_cast<size_t>(share * (count - 1))]; };
    const double steadyShare = static_cast<double>(steady) / count;
    const double cpuShare = processorSeconds / (sum / 1000.0);

    std::printf("steps: %zu at a frame time of %d ms\n", sorted.size(), frameTime);
    std::printf("mean period: %.3f ms (standard deviation %.3f ms)\n", mean, std::sqrt(squares / count));
    std::printf("periods: min %.3f, 1%% %.3f, median %.3f, 99%% %.3f, max %.3f ms\n", sorted.front(), percentile(0.01),
                percentile(0.5), percentile(0.99), sorted.back());
    std::printf("within %.0f ms of the frame time: %.2f %% of the steps\n", STEP_TOLERANCE_MS, 100.0 * steadyShare);
    std::printf("processor time: %.2f %% of one core\n", 100.0 * cpuShare);

    const bool meanMet = std::fabs(mean - frameTime) <= MEAN_TOLERANCE * frameTime;
    const bool steadyMet = steadyShare >= STEADY_SHARE;
    const bool cpuMet = cpuShare < CPU_LIMIT;
    std::printf("goals: mean %s, steady steps %s, processor time %s\n", meanMet ? "met" : "MISSED",
                steadyMet ? "met" : "MISSED", cpuMet ? "met" : "MISSED");
    return meanMet && steadyMet && cpuMet;
}

} // namespace

int main(int argc, char** argv) {
    bool headless = false;
    bool perCharacter = false;
    int steps = DEFAULT_STEPS;
    for (int i = 1; i < argc; i++) {
        const std::string argument = argv[i];
        if (argument == "--headless")
            headless = true;
        else if (argument == "--per-character")
            perCharacter = true;
        else if (std::atoi(argument.c_str()) > 0)
            steps = std::atoi(argument.c_str());
        else {
            std::fprintf(stderr, "usage: ks-loop-pacing [--headless] [--per-character] [steps]\n");
            return 2;
        }
    }
    prepareEnvironment(headless);

    ks::LogManager& log = ks::LogManager::getInstance();
    ks::GameManager& game = ks::GameManager::getInstance();
    log.setLogLevel(1);
    if (game.startUp() != 0) {
        std::fprintf(stderr, "the engine did not start; see the log\n");
        game.shutDown();
        return 1;
    }
    log.setFlush(true);
    ks::DisplayManager::getInstance().setCharacterBatching(!perCharacter);
    gameSetUp();
    const StepTimer* timer = new StepTimer(steps); // the world owns it from here
    game.run();
    const std::vector<double> periods = timer->periods();
    const double processorSeconds = timer->processorSeconds();
    const int frameTime = game.getFrameTime();
    game.shutDown();

    if (static_cast<int>(periods.size()) != steps) {
        std::fprintf(stderr, "the loop ended after %zu steps, before the measurement was done\n", periods.size());
        return 1;
    }
    std::printf("%s, title screen, %s\n", headless ? "headless" : "in a window",
                perCharacter ? "characters drawn one by one" : "characters drawn in batches");
    return report(periods, processorSeconds, frameTime) ? 0 : 1;
}
