#pragma once

#include "engine/world/ViewObject.h"
#include "game/Difficulty.h"
#include "game/HighScoreBoard.h"
#include "game/PlayerOptions.h"
#include "game/Round.h"

#include <array>
#include <memory>
#include <string>

namespace ks {
class Music;
}

namespace shooter {

// The title screen and the switch that starts a game. It lives for the
// whole run: while active it shows the "gamestart" sprite in the middle of
// the screen with the keys, the best scores of the chosen difficulty below
// it, and waits for the actions "left" and "right" (the difficulty), "start"
// (P), "practice" (B: practise the boss), "replay" (R: the last game),
// "scores" (H: the high-score page, which "scores" or "pause" closes),
// "options" (M: the options screen, in its place until it closes) or "quit"
// (Q); a game deactivates it, and the clean-up after the game brings it
// back. Each difficulty keeps a high-score table of its own: Normal's in
// the file it always had, the others beside it.
class GameStart : public ks::ViewObject {
public:
    // The options are the player's, as read at start-up; the options screen
    // changes them.
    explicit GameStart(PlayerOptions options = {});
    ~GameStart() override;

    // "start" starts a game, "practice" a practice one, "quit" ends the
    // program, "replay" plays the last game back (or says why it cannot),
    // "scores" shows or hides the high-score page, "options" opens the
    // options screen, "left" and "right" choose the difficulty; every action
    // event counts as handled (1), anything else is not (0).
    int eventHandler(const ks::Event* p_event) override;
    // The title page (the sprite, not the view object's text, the keys of
    // the moment and the best scores below) or the high-score page.
    int draw() override;

    // Starts a round of the chosen difficulty with its music, its player, its
    // foes and its heads-up display, then steps aside until the game is
    // over. A practice round starts at the boss.
    void start(bool practice = false);
    // Stops the game's music, if it was loaded.
    void stopMusic();

    bool isShowingScores() const { return m_showing_scores; }
    // The line shown for a while after a key that could not do its work,
    // such as R with no last game; empty when none shows.
    std::string getNotice() const;

    // The high scores of the chosen difficulty.
    const HighScoreBoard& getHighScores() const { return board(); }
    Difficulty getDifficulty() const { return m_difficulty; }
    // The round under way, or the last one; null before the first.
    Round* getRound() const { return m_p_round.get(); }

private:
    // Active again after a game: the title page, the last-game replay
    // recording anew, the music stopped.
    void comeBack();
    void openOptions();
    // The options screen has gone: the title again, and the last game's
    // recording starts anew after this step's input, so that its replay
    // holds none of the options' keys.
    void optionsClosed();
    void replayLastGame();
    void drawTitlePage();
    void drawDifficulty() const;
    // The keys of a game, in two lines below the title's own.
    void drawPlayKeys() const;
    HighScoreBoard& board() { return m_boards[static_cast<int>(m_difficulty)]; }
    const HighScoreBoard& board() const { return m_boards[static_cast<int>(m_difficulty)]; }
    // A line of the title's keys, on the given row of the sprite.
    void drawLine(int sprite_row, const std::string& text, ks::Color color) const;

    ks::Music* m_p_music;
    bool m_showing_scores = false;
    std::string m_notice;
    // The loop step after which the notice is gone.
    int m_notice_until = -1;
    Difficulty m_difficulty = Difficulty::NORMAL;
    // One per difficulty, in the order of the levels.
    std::array<HighScoreBoard, 3> m_boards;
    PlayerOptions m_options;
    // The loop step in which the options screen closed: the key that closed
    // it is not the title's.
    int m_options_closed_step = -1;
    bool m_recording_restart_due = false;
    // Kept until the next round starts: its objects are all gone by then.
    std::unique_ptr<Round> m_p_round;
};

} // namespace shooter
