// How fast a recorded game verifies: the real program checks the golden
// replay of a game through the boss's fall, headless and unpaced, in a
// process of its own as the test command runs it. The counters give the
// game's length at the normal 33 ms step and how many times faster than
// that the verification ran.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

const std::filesystem::path SOURCE = KESTRUNE_SOURCE_DIR;
const std::filesystem::path BINARY = KESTRUNE_BINARY_DIR;
constexpr double STEP_SECONDS = 0.033;

int recordedSteps(const std::filesystem::path& replay) {
    std::ifstream in(replay);
    std::string line;
    std::smatch steps;
    while (std::getline(in, line))
        if (std::regex_match(line, steps, std::regex("steps ([0-9]+)")))
            return std::stoi(steps[1]);
    return 0;
}

void BM_VerifyBossFallReplay(benchmark::State& state) {
    const std::filesystem::path replay = SOURCE / "tests/program/fixtures/replays/boss-fall.replay";
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "kestrune-verify-benchmark";
    std::filesystem::create_directories(scratch);
    const std::string command =
        "cd '" + (SOURCE / "data").string() + "' && KESTRUNE_LOG='" + (scratch / "verify.log").string() +
        "' KESTRUNE_SCORES='" + (scratch / "scores.txt").string() + "' ALSOFT_DRIVERS=null '" +
        (BINARY / "kestrune-game").string() + "' --verify '" + replay.string() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the golden replay did not verify");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double game_seconds = recordedSteps(replay) * STEP_SECONDS;
    state.counters["game_seconds"] = game_seconds;
    state.counters["times_faster"] =
        benchmark::Counter(game_seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyBossFallReplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
