#pragma once

#include "engine/world/Object.h"

#include <string>

// The screen after a game: "won" or "game over" art with the final score,
// for a few seconds or until the leave action (Space or Return) is pressed; then the title
// comes back. It also notes the game's outcome for the engine's replays, so
// that playing a recorded game back (--verify) checks that it ended the same.
class GameEnd : public ks::Object {
public:
    // The result is one word: "won", "caught" or "quit".
    GameEnd(const std::string& result, int score);

    // Takes step and action events (1); other events are not for it (0).
    int eventHandler(const ks::Event* p_event) override;
    // The art, then the final score and a line on how the game ended.
    int draw() override;

private:
    void noteForReplay(const std::string& result) const;
    void backToTitle();

    std::string m_reason;
    int m_score;
    int m_time_to_live;
};
