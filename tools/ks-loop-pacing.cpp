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
// temporary folder.
//
// The exit status is 0 when the loop met its goals: a mean step period
// within 2 % of the frame time, 99 % of the steps within 2 ms of it, and
// less than a tenth of one processor core used.

#include "engine/app/GameManager.h"
#include "engine/app/GameSetUp.h"
#include "engine/presentation/DisplayManager.h"
#include "tools/support/PacingReport.h"
#include "tools/support/StepTimer.h"
#include "tools/support/ToolEngine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int DEFAULT_STEPS = 1000;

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
    if (startToolEngine("ks-loop-pacing", headless) != 0)
        return 1;

    ks::GameManager& game = ks::GameManager::getInstance();
    ks::DisplayManager::getInstance().setCharacterBatching(!perCharacter);
    gameSetUp();
    const StepTimer* timer = new StepTimer(steps); // the world owns it from here
    game.run();
    const LoopMeasurement measurement = timer->measurement();
    game.shutDown();

    if (!measuredAllSteps(measurement, steps))
        return 1;
    std::printf("%s, title screen, %s\n", headless ? "headless" : "in a window",
                perCharacter ? "characters drawn one by one" : "characters drawn in batches");
    return reportPacing(measurement, ProcessorGoal::COUNTED) ? 0 : 1;
}
