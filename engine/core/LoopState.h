#pragma once

namespace ks {

/// What the engine's lower layers know of the game loop: the number of the
/// step under way, which every log line carries, whether the game is over,
/// which a close request from the window sets and which the world reads while
/// it is torn down, and whether the game is paused, which holds the sprites'
/// animations while the held world is still drawn. The game manager runs the
/// loop and keeps this up to date; it lives here so that no layer has to
/// reach up to the loop for it.
class LoopState {
public:
    /// The one instance.
    static LoopState& getInstance();

    LoopState(const LoopState&) = delete;
    LoopState& operator=(const LoopState&) = delete;

    /// Marks the game over, or not.
    void setGameOver(bool game_over) { m_game_over = game_over; }
    /// Whether the game is over.
    bool getGameOver() const { return m_game_over; }
    /// Sets the number of the step under way.
    void setStepCount(int step_count) { m_step_count = step_count; }
    /// The number of the step under way.
    int getStepCount() const { return m_step_count; }
    /// Pauses the game, or lets it go on.
    void setPaused(bool paused) { m_paused = paused; }
    /// Whether the game is paused.
    bool getPaused() const { return m_paused; }

private:
    LoopState() = default;

    bool m_game_over = false;
    int m_step_count = 0;
    bool m_paused = false;
};

} // namespace ks
