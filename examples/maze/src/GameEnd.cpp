/*
 * Shows how a finished game ended, then hands the screen back to the title. The constructor picks
 * art, sound and wording from the result word and records the outcome at once, before any event
 * arrives. From then on two things can end the wait: step events run the timer down, or a press of
 * the leave action cuts it short. Both go through backToTitle(), which wakes the title object and
 * gives this one up for deletion.
 */
#include "GameEnd.h"

#include "Actions.h"
#include "MazeTypes.h"
#include "PlaySound.h"

#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventAction.h"
#include "engine/io/Replay.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldChecksum.h"
#include "engine/world/WorldManager.h"

#include <cstdio>

namespace {

// About five seconds at 33 ms a step.
const int SHOW_STEPS = 150;

ks::Vector viewCentre() {
    const ks::Box view = ks::WorldManager::getInstance().getView();
    // Half the view, raised by 3 rows to leave room for the text that draw() puts 5 and 7 rows
    // lower. An 80 x 24 view with its corner at (0, 0) gives (40, 9), so the text lands on rows 14
    // and 16.
    return view.getCorner() + ks::Vector(view.getHorizontal() / 2.0f, view.getVertical() / 2.0f - 3.0f);
}

std::string reasonOf(const std::string& result) {
    if (result == "won")
        return "Every pellet eaten!";
    if (result == "caught")
        return "A foe caught you.";
    // Any word other than the two above ends here, "quit" among them.
    return "You left the maze.";
}

} // namespace

GameEnd::GameEnd(const std::string& result, int score)
    : m_reason(reasonOf(result)), m_score(score), m_time_to_live(SHOW_STEPS) {
    setType(GAME_END_TYPE);
    setSprite(result == "won" ? "won" : "lost");
    setSolidness(ks::SPECTRAL);
    setPosition(viewCentre());
    registerInterest(ks::STEP_EVENT);
    registerInterest(ks::ACTION_EVENT);
    playSound(result == "won" ? "won" : "caught");
    noteForReplay(result);
    ks::LogManager::getInstance().writeLog("GameEnd: %s, score %d.", result.c_str(), score);
}

int GameEnd::eventHandler(const ks::Event* p_event) {
    if (p_event->as<ks::EventStep>()) {
        // The count goes from 150 to 0, so the 150th step event ends the screen. Testing for
        // exactly 0 keeps the timer from firing again on a later step.
        if (--m_time_to_live == 0)
            backToTitle();
        return 1;
    }
    if (const auto* p_action = p_event->as<ks::EventAction>()) {
        if (p_action->getAction() == LEAVE_ACTION && p_action->getPhase() == ks::ACTION_PRESSED)
            backToTitle();
        return 1;
    }
    return 0;
}

int GameEnd::draw() {
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    const ks::Vector below = getPosition() + ks::Vector(0.0f, 5.0f);
    int result = ks::Object::draw();
    result += display.drawText(below, "Score: " + std::to_string(m_score), ks::JUSTIFY_CENTER, ks::YELLOW);
    result += display.drawText(below + ks::Vector(0.0f, 2.0f), m_reason, ks::JUSTIFY_CENTER, ks::WHITE);
    return result;
}

// A replay checks these facts when it is played back: the same result, the
// same score and the same world (every object's place and motion) at the
// same step.
void GameEnd::noteForReplay(const std::string& result) const {
    ks::Replay& replay = ks::Replay::getInstance();
    // Read once, so that all three facts carry the same step.
    const int step = ks::GameManager::getInstance().getStepCount();
    replay.noteFact("result", result, step);
    replay.noteFact("score", std::to_string(m_score), step);
    char world[24];
    // The checksum becomes 16 hex digits padded with zeros, which with the closing null fits the
    // 24 bytes. The cast matches the type that %llx expects.
    std::snprintf(world, sizeof world, "%016llx", static_cast<unsigned long long>(ks::worldChecksum()));
    replay.noteFact("world", world, step);
}

void GameEnd::backToTitle() {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    // The title screen waits, inactive, through the game.
    const ks::ObjectList everything = world.getAllObjects(true);
    for (ks::ObjectListIterator it(&everything); !it.isDone(); it.next())
        if (it.currentObject()->getType() == TITLE_TYPE)
            it.currentObject()->setActive(true);
    // Marked rather than deleted, because eventHandler() is still running on this object when it
    // calls here.
    world.markForDelete(this);
}
