#pragma once

#include "engine/app/FramePacer.h"
#include "engine/core/LoopState.h"
#include "engine/world/EventManager.h"

namespace ks {

/// The engine's conductor: starts the other managers in order, runs the
/// fixed-rate game loop until game over, and stops the managers again in the
/// reverse order. Objects register with it for the step event.
class GameManager : public EventManager {
public:
    /// The one instance.
    static GameManager& getInstance();
    /// The engine's version, as the log's banner shows it ("4.16").
    static std::string getVersion();

    /// Reads the configuration and starts every manager; 0 on success or when
    /// already started, -1 when a manager failed to start (those already
    /// started keep running until shutDown; getStartUpFailure says why).
    /// From here to shutDown, SIGINT, SIGTERM and SIGHUP close the game as
    /// the window's close button does, whatever the screen.
    int startUp() override;
    /// Stops every manager, the log last. Safe after a failed startUp.
    void shutDown() override;

    /// The game loop: counts steps from 0 and runs them, each at least one
    /// frame time long, until game over is set (by the game, the window's
    /// close button, an ending signal, or the max_steps setting). While the
    /// terminal drawn in is too small for the grid, the game waits: the loop
    /// only shows the notice and reads the input (for an ending signal), and
    /// no step is counted.
    void run();
    /// Runs at most the given number of steps, paced and counted as run()
    /// does, carrying on from the present step count; returns earlier when
    /// the game is over. The number of steps run. For tools and tests.
    int runSteps(int steps);
    /// One step without the pacing, counted as run() counts it: the step
    /// event carries the present step count, each manager takes its share
    /// of the step, and then the count grows by one.
    void step();

    /// Only the step event comes from the game manager.
    bool isValid(const std::string& event_type) const override;

    /// The flag lives in the loop state, where the window's close request and
    /// the world's tear-down reach it too.
    void setGameOver(bool game_over = true) { LoopState::getInstance().setGameOver(game_over); }
    /// Whether the game is over.
    bool getGameOver() const { return LoopState::getInstance().getGameOver(); }
    /// Holds the game while the loop goes on: each step still presents the
    /// frame, reads the input (and the network) and draws the world, but no
    /// step event is sent, the world stands as it is (nothing moves, collides
    /// or is deleted, and animations stand still) and no path is searched.
    /// The step count keeps counting. The engine never pauses by itself; a
    /// game that pauses from its input handlers keeps the paused state a
    /// function of its input alone. A change takes effect from the next part
    /// of the step: a pause set by input skips the world update that follows.
    void setPaused(bool paused);
    /// Whether the game is paused.
    bool isPaused() const { return LoopState::getInstance().getPaused(); }
    /// Milliseconds per step.
    int getFrameTime() const { return m_frame_time; }
    /// The number of the step under way.
    int getStepCount() const { return LoopState::getInstance().getStepCount(); }

    /// The loop reads its time and sleeps through this timer; null restores
    /// the system's. Tests hand in a scripted one.
    void setLoopTimer(LoopTimer* p_timer) { m_pacer.setTimer(p_timer); }

private:
    GameManager();

    // Whether the display's terminal is too small for the grid.
    static bool waitingForRoom();
    // One turn of the loop while waiting: the display follows the terminal's
    // size and the input is read.
    static void waitForRoom();
    // Reads this step's input, or closes the game when the program was asked
    // to end (an ending signal, or the last step that max_steps allows).
    static void readInput();
    // One turn of the loop, paced; false when it waited for room and counted
    // no step.
    bool pacedStep();
    // One step's work without the pacing or the count: the step event, then
    // each manager's share of the step.
    void stepWork();

    // Starts one manager and logs the outcome; false when it failed, with
    // the manager's reason (or the given one) as this manager's.
    bool startManager(Manager& manager, const char* started_text, const char* error_text, const char* failure);
    // Stops one manager and logs it.
    static void stopManager(Manager& manager, const char* stopped_text);

    int m_frame_time;
    FramePacer m_pacer;
};

} // namespace ks
