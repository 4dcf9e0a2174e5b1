#pragma once

#include "engine/world/ViewObject.h"
#include "game/RoundResult.h"

#include <optional>

namespace shooter {

// The end screen of a game: the large banner ("GAME OVER", or "YOU WON"
// when the boss fell) in the middle of the screen for one run of its
// animation, with the final score and its place in the high-score table it
// is given; then the finished game is cleared away and the title screen
// comes back (see backToTitle). Only one runs at a time, so a second reason
// to end the game cannot clear away the next game the person has already
// begun.
class GameOver : public ks::ViewObject {
public:
    // The end screen of a round, showing its result; null when one is
    // already running.
    static GameOver* create(const RoundResult& result);
    // An end screen with no round behind it: the "GAME OVER" banner alone.
    static GameOver* create();

    // The clean-up runs as the screen is deleted, in the world's deletion
    // walk, after every object has had its step and move: nothing of the
    // finished game acts after it.
    ~GameOver() override;

    // Counts the steps down and removes itself when the time is up.
    int eventHandler(const ks::Event* p_event) override;
    // The banner, and under it the final score and its place.
    int draw() override;

    int getTimeToLive() const { return m_time_to_live; }
    // The result shown, if any.
    const std::optional<RoundResult>& getResult() const { return m_result; }
    // The line under the banner: the final score and its place.
    std::string scoreLine() const;

private:
    explicit GameOver(const std::optional<RoundResult>& result);
    static bool isRunning();
    // Sets the banner's sprite; false when there is none to show.
    bool showBanner();
    // Notes what a replay checks of every game: the score and the spare
    // ships it ended with, and the whole world at its end.
    void noteEndOfGame() const;

    std::optional<RoundResult> m_result;
    int m_time_to_live = 0;
};

} // namespace shooter
