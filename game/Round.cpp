/*
 * Applies the reports of one game to its score, ships and bombs, and sends the changes to the
 * display as view events. m_over is the gate: once it is set, later reports change nothing, so the
 * first end fixes the result. end() copies the totals into m_result, enters a score that is to be
 * kept, and creates the end screen last, when the place is known.
 */
#include "game/Round.h"

#include "engine/app/GameManager.h"
#include "engine/io/Replay.h"
#include "engine/world/EventView.h"
#include "engine/world/WorldManager.h"
#include "game/GameOver.h"
#include "game/HighScoreBoard.h"

namespace shooter {

namespace {

void show(const std::string& label, int value, bool delta) {
    const ks::EventView event(label, value, delta);
    ks::WorldManager::getInstance().onEvent(&event);
}

} // namespace

// getRules() reads m_difficulty, which must stay declared before m_lives so that it is set first.
Round::Round(HighScoreBoard* p_board, Difficulty difficulty, bool practice)
    : m_p_board(p_board), m_difficulty(difficulty), m_practice(practice), m_lives(getRules().lives) {
    // Normal's rounds note nothing, as they never did.
    if (difficulty == Difficulty::NORMAL && !practice)
        return;
    const std::string rules = std::string(nameOf(difficulty)) + (practice ? "-practice" : "");
    ks::Replay::getInstance().noteFact("round", rules, ks::GameManager::getInstance().getStepCount());
}

void Round::addPoints(int points) { setScore(m_score + points); }

void Round::setScore(int score) {
    if (m_over)
        return;
    m_score = score;
    show(SCORE_LABEL, m_score, false);
}

bool Round::loseShip() {
    if (m_over)
        return true;
    // With one spare ship, the first loss leaves 0 and returns true; the next ends the round.
    if (m_lives <= 0) {
        end(RoundResult::Outcome::LOST);
        return false;
    }
    --m_lives;
    show(LIVES_LABEL, m_lives, false);
    return true;
}

bool Round::useBomb() {
    if (m_over || m_bombs <= 0)
        return false;
    --m_bombs;
    show(BOMBS_LABEL, -1, true);
    return true;
}

void Round::end(RoundResult::Outcome outcome) {
    if (m_over)
        return;
    m_over = true;
    m_result.outcome = outcome;
    m_result.score = m_score;
    m_result.lives = m_lives;
    m_result.practice = m_practice;
    m_result.kept = m_p_board && !m_practice && ks::Replay::getInstance().getMode() != ks::Replay::PLAYING;
    if (m_result.kept)
        m_result.place = m_p_board->enter(m_score);
    GameOver::create(m_result);
}

} // namespace shooter
