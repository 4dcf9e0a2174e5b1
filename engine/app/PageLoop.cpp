/*
 * Runs the game from the browser's animation frames. start() keeps the loop's state in p_running
 * and hands frameCallback to the browser, which from then on turns elapsed time into a number of
 * fixed steps. When the game is over the callback itself does the closing work that follows the
 * loop and frees the state. A headless game skips all this and finishes inside start().
 */
#include "engine/app/PageLoop.h"

#include "engine/app/GameManager.h"
#include "engine/app/UnpacedLoopTimer.h"
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/LoopState.h"

#include <emscripten/html5.h>

extern "C" void ks_web_game_ended(int status);

namespace ks {

namespace {

struct Running {
    std::function<int()> finish;
    // The steps run themselves without sleeping: the page's callback paces them.
    UnpacedLoopTimer timer;
    double start = -1.0;
    long long done = 0;
};

// Set by start() and freed by the last callback; it is on the heap because start() returns before
// the game has been played.
Running* p_running = nullptr;

EM_BOOL frameCallback(double now, void*) {
    GameManager& game = GameManager::getInstance();
    const int frameTime = game.getFrameTime();
    // The first call runs the first step at once.
    if (p_running->start < 0.0)
        p_running->start = now - frameTime;
    long long due = PageLoop::stepsDue(now - p_running->start, frameTime, p_running->done);
    if (due > PageLoop::MAX_STEPS_PER_CALL) {
        const double late = static_cast<double>(due) * frameTime;
        LogManager::getInstance().writeLog("GameManager::run(): Can't keep up! frame_time %d ms, split %d ms",
                                           frameTime, static_cast<int>(late));
        // Moves the start forward by the dropped steps so they are not due again. With 33 ms
        // steps, 10 done and 660 ms elapsed, 10 are due; 4 run and the start moves 198 ms, so 462
        // ms gives 14 reached and 14 done.
        p_running->start += static_cast<double>(due - PageLoop::MAX_STEPS_PER_CALL) * frameTime;
        due = PageLoop::MAX_STEPS_PER_CALL;
    }
    if (due > 0)
        game.runSteps(static_cast<int>(due));
    p_running->done += due;
    if (!game.getGameOver())
        return EM_TRUE;
    LogManager::getInstance().writeLog(1, "GameManager::run(): end of game loop");
    const int status = p_running->finish();
    game.shutDown();
    // The timer is a member of Running, so the game must let go of it before the delete.
    game.setLoopTimer(nullptr);
    delete p_running;
    p_running = nullptr;
    ks_web_game_ended(status);
    return EM_FALSE;
}

} // namespace

long long PageLoop::stepsDue(double elapsedMilliseconds, int frameTime, long long done) {
    // Without a frame time there is nothing to divide by, so each callback runs one step.
    if (frameTime <= 0)
        return 1;
    const auto reached = static_cast<long long>(elapsedMilliseconds / frameTime);
    return reached > done ? reached - done : 0;
}

void PageLoop::start(std::function<int()> finish) {
    GameManager& game = GameManager::getInstance();
    // A verification runs through at once, unpaced, as at the command line.
    if (Config::getInstance().getHeadless()) {
        game.run();
        const int status = finish();
        game.shutDown();
        ks_web_game_ended(status);
        return;
    }
    p_running = new Running();
    p_running->finish = std::move(finish);
    GameManager::getInstance().setLoopTimer(&p_running->timer);
    LogManager::getInstance().writeLog(1, "GameManager::run(): starting game loop");
    LoopState& loop = LoopState::getInstance();
    loop.setGameOver(false);
    loop.setStepCount(0);
    emscripten_request_animation_frame_loop(frameCallback, nullptr);
}

} // namespace ks
