/*
 * Waits for the player to start a game or leave the program. Play runs through start() to
 * buildMaze(), and the title steps aside only once the maze stands. The object is not destroyed:
 * GameEnd finds it by its type and activates it again, so the same one serves game after game.
 */
#include "TitleScreen.h"

#include "Actions.h"
#include "Maze.h"
#include "MazeTypes.h"

#include "engine/app/GameManager.h"
#include "engine/core/EventTypes.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventAction.h"
#include "engine/presentation/DisplayManager.h"

namespace {

// The level's picture, in the folder the game runs in.
const char* const MAZE_FILE = "maze.txt";

} // namespace

TitleScreen::TitleScreen() {
    setType(TITLE_TYPE);
    setSprite("title");
    setSolidness(ks::SPECTRAL);
    // The middle of the 80 x 24 screen, a little above the centre to leave
    // room for the keys.
    setPosition(ks::Vector(40.0f, 8.0f));
    registerInterest(ks::ACTION_EVENT);
}

int TitleScreen::eventHandler(const ks::Event* p_event) {
    const auto* p_action = p_event->as<ks::EventAction>();
    if (!p_action)
        return 0;
    // Other phases of an action count as handled but do nothing, so letting a key go cannot start
    // a game.
    if (p_action->getPhase() != ks::ACTION_PRESSED)
        return 1;
    if (p_action->getAction() == PLAY_ACTION)
        start();
    else if (p_action->getAction() == QUIT_ACTION)
        ks::GameManager::getInstance().setGameOver(true);
    return 1;
}

int TitleScreen::draw() {
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    int result = ks::Object::draw();
    const char* const lines[] = {"Eat every pellet; do not let the foes touch you.",
                                 "",
                                 "Arrows or W A S D   walk",
                                 "Escape   pause",
                                 "P   play",
                                 "Q   quit"};
    // The old value of y is used before it goes up, so the six lines take rows 15 to 20.
    float y = 15.0f;
    for (const char* line : lines)
        result += display.drawText(ks::Vector(40.0f, y++), line, ks::JUSTIFY_CENTER, ks::WHITE);
    return result;
}

void TitleScreen::start() {
    // On failure the title stays active and keeps taking keys; buildMaze() has already logged the
    // reason.
    if (buildMaze(MAZE_FILE) != 0)
        return;
    setActive(false);
    ks::LogManager::getInstance().writeLog("TitleScreen: a new game starts.");
}
