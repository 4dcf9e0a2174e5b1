/*
 * Shows the end of a game and then hands over to the title. create() makes the screen unless one
 * is already in the world; the constructor notes the game's final state for the replay, picks the
 * banner and takes its lifetime from the animation. Step events count that lifetime down until the
 * object marks itself for deletion, and the destructor then calls backToTitle().
 */
#include "game/GameOver.h"

#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/io/Replay.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/Sprite.h"
#include "engine/world/WorldChecksum.h"
#include "engine/world/WorldManager.h"
#include "game/BackToTitle.h"
#include "game/GameObjectTypes.h"
#include "game/LastGameReplay.h"

#include <cstdio>

namespace shooter {

namespace {

// The banner's row (of its 11) left blank for the score line.
constexpr int SCORE_ROW = 7;

// An end without a result counts as not won.
const char* bannerOf(const std::optional<RoundResult>& result) {
    return result && result->outcome == RoundResult::Outcome::WON ? "youwon" : "gameover";
}

} // namespace

// Looked up by type in the world, so there is no flag to reset when the screen is deleted.
bool GameOver::isRunning() { return !ks::WorldManager::getInstance().objectsOfType(GAME_OVER_TYPE).isEmpty(); }

GameOver* GameOver::create(const RoundResult& result) { return isRunning() ? nullptr : new GameOver(result); }

GameOver* GameOver::create() { return isRunning() ? nullptr : new GameOver(std::nullopt); }

GameOver::GameOver(const std::optional<RoundResult>& result) : m_result(result) {
    setType(GAME_OVER_TYPE);
    // Noted as the screen enters the world, before it takes its place: the
    // world's checksum takes it in as it stands now.
    noteEndOfGame();
    // One pass of the animation: 5 frames at a slowdown of 6 last 30 steps. With no banner the
    // lifetime stays 0, and the first step event ends the screen.
    if (showBanner()) {
        const ks::Sprite* p_sprite = getAnimation().getSprite();
        m_time_to_live = p_sprite->getFrameCount() * p_sprite->getSlowdown();
    }
    setLocation(ks::CENTER_CENTER);
    registerInterest(ks::STEP_EVENT);
}

GameOver::~GameOver() {
    // While the world shuts down it deletes everything itself.
    if (ks::WorldManager::getInstance().isStarted())
        backToTitle();
}

void GameOver::noteEndOfGame() const {
    ks::Replay& replay = ks::Replay::getInstance();
    const int step = ks::GameManager::getInstance().getStepCount();
    if (m_result) {
        replay.noteFact("score", std::to_string(m_result->score), step);
        replay.noteFact("lives", std::to_string(m_result->lives), step);
    }
    char world[24];
    std::snprintf(world, sizeof world, "%016llx", static_cast<unsigned long long>(ks::worldChecksum()));
    replay.noteFact("world", world, step);
    LastGameReplay::gameEnded(step);
}

bool GameOver::showBanner() {
    const char* banner = bannerOf(m_result);
    // setSprite() returns 0 on success.
    if (setSprite(banner) == 0)
        return true;
    // A data folder from before the won banner still ends a won game.
    return banner != std::string("gameover") && setSprite("gameover") == 0;
}

int GameOver::eventHandler(const ks::Event* p_event) {
    if (!p_event->as<ks::EventStep>())
        return 0;
    // Counted down before the test, so a lifetime of 30 ends on the 30th step event.
    if (--m_time_to_live <= 0)
        ks::WorldManager::getInstance().markForDelete(this);
    return 1;
}

std::string GameOver::scoreLine() const {
    if (!m_result)
        return "";
    std::string line = "FINAL SCORE " + std::to_string(m_result->score) + "   ";
    // Tested before the place, which is only reported for a score that was entered.
    if (!m_result->kept)
        return line + (m_result->practice ? "(practice: not entered)" : "(a replay: not entered)");
    if (m_result->place < 0)
        return line + "(not among the ten best)";
    // Places count from 0: place 0 reads "NUMBER 1".
    return line + "NUMBER " + std::to_string(m_result->place + 1) + " OF THE TEN BEST";
}

int GameOver::draw() {
    const int result = ks::Object::draw();
    const ks::Sprite* p_sprite = getAnimation().getSprite();
    if (m_result && p_sprite) {
        // The height is halved as an integer: 11 rows centred on y 12 start at 12 - 5 = 7, which
        // puts the score on y 14.
        const float top = getPosition().getY() - static_cast<float>(p_sprite->getHeight() / 2);
        ks::DisplayManager::getInstance().drawText(ks::Vector(getPosition().getX(), top + SCORE_ROW), scoreLine(),
                                                   ks::JUSTIFY_CENTER, ks::YELLOW);
    }
    return result;
}

} // namespace shooter
