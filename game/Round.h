#pragma once

#include "game/Difficulty.h"
#include "game/RoundResult.h"

#include <string>

namespace shooter {

class HighScoreBoard;

// The labels of the heads-up display the round keeps up to date; each
// display is changed only by view events whose tag is its label.
inline const std::string LIVES_LABEL = "Lives:";
inline const std::string BOMBS_LABEL = "Bombs:";
inline const std::string SCORE_LABEL = "Score:";

// One game from its start to its end. It keeps the score, the spare ships
// and the bombs, shows every change on the heads-up display, and decides
// when the game ends and how: the ship reports points, hits and bombs, the
// enemy manager the boss's fall. Once it has ended it takes no more reports,
// so the score it keeps is the one the display and the end screen show. It
// is played by the rules of its difficulty; a practice round starts at the
// boss and keeps no score.
class Round {
public:
    static constexpr int START_BOMBS = 3;

    // The final score goes on the board; without one it is not kept. A
    // replay notes which rules a round other than Normal's was played by.
    explicit Round(HighScoreBoard* p_board, Difficulty difficulty = Difficulty::NORMAL, bool practice = false);

    // Points won (or, negative, lost).
    void addPoints(int points);
    void setScore(int score);
    // The ship was destroyed: a spare ship takes its place (true), or, with
    // none left, the round is lost (false).
    bool loseShip();
    // Spends a bomb; false when none is left.
    bool useBomb();
    // Ends the round, once: the score is entered on the board and the end
    // screen shows the outcome. Later ends change nothing.
    void end(RoundResult::Outcome outcome);

    int getScore() const { return m_score; }
    int getLives() const { return m_lives; }
    int getBombs() const { return m_bombs; }
    Difficulty getDifficulty() const { return m_difficulty; }
    const DifficultyRules& getRules() const { return rulesOf(m_difficulty); }
    bool isPractice() const { return m_practice; }
    bool isOver() const { return m_over; }
    // What the round came to; meaningful once it is over.
    const RoundResult& getResult() const { return m_result; }

private:
    HighScoreBoard* m_p_board;
    Difficulty m_difficulty;
    bool m_practice;
    int m_score = 0;
    int m_lives;
    int m_bombs = START_BOMBS;
    bool m_over = false;
    RoundResult m_result;
};

} // namespace shooter
