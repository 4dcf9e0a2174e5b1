#pragma once

#include "engine/core/FramePacer.h"
#include "engine/core/Manager.h"

namespace ks {

// The engine's conductor: starts the other managers in order, runs the
// fixed-rate game loop until game over, and stops the managers again in the
// reverse order. Objects register with it for the step event.
class GameManager : public Manager {
public:
    static GameManager& getInstance();

    // Reads the configuration and starts every manager; 0 on success or when
    // already started, -1 when a manager failed to start (those already
    // started keep running until shutDown).
    int startUp() override;
    // Stops every manager, the log last. Safe after a failed startUp.
    void shutDown() override;

    // Runs steps until game over is set, each at least one frame time long.
    void run();
    // One step's work without the pacing: the step event, then each
    // manager's share of the step.
    void step();

    // Only the step event comes from the game manager.
    bool isValid(const std::string& event_type) const override;

    void setGameOver(bool game_over = true) { m_game_over = game_over; }
    bool getGameOver() const { return m_game_over; }
    // Milliseconds per step.
    int getFrameTime() const { return m_frame_time; }
    int getStepCount() const { return m_step_count; }

    // The loop reads its time and sleeps through this timer; null restores
    // the system's. Tests hand in a scripted one.
    void setLoopTimer(LoopTimer* p_timer) { m_pacer.setTimer(p_timer); }

private:
    GameManager();

    // Starts one manager and logs the outcome; false when it failed.
    static bool startManager(Manager& manager, const char* started_text, const char* error_text);
    // Stops one manager and logs it.
    static void stopManager(Manager& manager, const char* stopped_text);

    bool m_game_over = false;
    int m_frame_time;
    int m_step_count = 0;
    FramePacer m_pacer;
};

} // namespace ks
