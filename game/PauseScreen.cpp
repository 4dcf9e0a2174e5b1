/*
 * Holds the world still and shows a framed box while the game is paused. Actions and focus events
 * arrive in eventHandler(), which leads to pause() or resume(); these two switch the paused state,
 * the music and the box's visibility together. The paused state itself is kept by the game
 * manager, not here, so each method asks for it anew. The object stays hidden, but goes on
 * listening, between pauses.
 */
#include "game/PauseScreen.h"

#include "engine/app/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventAction.h"
#include "engine/io/EventFocus.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/Music.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/world/WorldManager.h"
#include "game/ActionKeys.h"
#include "game/GameActions.h"
#include "game/GameObjectTypes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace shooter {

namespace {

// The cells inside the box's sides.
constexpr int INNER_WIDTH = 27;

// The lines under "PAUSED": the keys bound to resuming and to ending the
// game, in a column of their own.
std::vector<std::string> keyLines() {
    const std::string resume = keysOf(PAUSE_ACTION);
    const std::string end = keysOf(QUIT_ACTION);
    // The longer key text plus three spaces sets the column: texts of 9 and 1 characters give a
    // width of 12, so they are padded by 3 and 11.
    const std::size_t width = std::max(resume.size(), end.size()) + 3;
    return {resume + std::string(width - resume.size(), ' ') + "resume",
            end + std::string(width - end.size(), ' ') + "end the game"};
}

} // namespace

PauseScreen::PauseScreen() {
    setType(PAUSE_SCREEN_TYPE);
    setViewString("PAUSED");
    setDrawValue(false);
    setColor(ks::WHITE);
    setLocation(ks::CENTER_CENTER);
    setVisible(false);
    registerInterest(ks::ACTION_EVENT);
    registerInterest(ks::FOCUS_EVENT);
    // Looked up once and may be null, so pause() and resume() test it before use.
    m_p_music = ks::ResourceManager::getInstance().getMusic("music");
}

PauseScreen::~PauseScreen() {
    if (isPaused())
        ks::GameManager::getInstance().setPaused(false);
}

int PauseScreen::draw() {
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    const ks::Vector centre = ks::viewToWorld(getPosition());
    // 27 / 2 is 13, so the inside runs from 13 cells left of the centre to 13 right of it, with
    // the sides one cell further out.
    const float left = centre.getX() - static_cast<float>(INNER_WIDTH / 2);
    const std::vector<std::string> key_lines = keyLines();
    const int lines = 1 + static_cast<int>(key_lines.size());
    const float top = centre.getY() - 1.0f;
    const std::string rule = "+" + std::string(INNER_WIDTH, '-') + "+";
    int result = display.drawText(ks::Vector(left - 1.0f, top), rule, ks::JUSTIFY_LEFT, getColor());
    result += display.drawText(ks::Vector(left - 1.0f, top + static_cast<float>(lines + 1)), rule, ks::JUSTIFY_LEFT,
                               getColor());
    for (int line = 0; line < lines; ++line) {
        const float y = top + 1.0f + static_cast<float>(line);
        result += display.drawText(ks::Vector(left - 1.0f, y), "|" + std::string(INNER_WIDTH, ' ') + "|",
                                   ks::JUSTIFY_LEFT, getColor());
        if (line == 0)
            result += display.drawText(ks::Vector(centre.getX(), y), getViewString(), ks::JUSTIFY_CENTER, getColor());
        else
            result += display.drawText(ks::Vector(left + 2.0f, y), key_lines[line - 1], ks::JUSTIFY_LEFT, getColor());
    }
    return result;
}

bool PauseScreen::isPaused() { return ks::GameManager::getInstance().isPaused(); }

int PauseScreen::eventHandler(const ks::Event* p_event) {
    if (const auto* p_action = p_event->as<ks::EventAction>()) {
        act(*p_action);
        return 1;
    }
    if (const auto* p_focus = p_event->as<ks::EventFocus>()) {
        if (!p_focus->hasFocus())
            pause();
        return 1;
    }
    return ks::ViewObject::eventHandler(p_event);
}

void PauseScreen::act(const ks::EventAction& event) {
    // Pausing is a toggle: acting on the held or released phase as well would flip it again for
    // the same key press.
    if (event.getPhase() != ks::ACTION_PRESSED)
        return;
    if (event.getAction() == PAUSE_ACTION) {
        if (isPaused())
            resume();
        else
            pause();
    } else if (event.getAction() == QUIT_ACTION) {
        // The player ends the game; the game-over sequence needs the world
        // to run.
        resume();
    }
}

void PauseScreen::pause() {
    // The focus can be lost during a pause or on the game-over screen; neither may start a pause.
    if (isPaused() || !inPlay())
        return;
    ks::GameManager::getInstance().setPaused(true);
    if (m_p_music)
        m_p_music->pause();
    setVisible(true);
    ks::LogManager::getInstance().writeLog("Game paused.");
}

void PauseScreen::resume() {
    // Quit calls this in a running game too, where the music must not be started again.
    if (!isPaused())
        return;
    ks::GameManager::getInstance().setPaused(false);
    if (m_p_music)
        m_p_music->play(true);
    setVisible(false);
    ks::LogManager::getInstance().writeLog("Game resumed.");
}

bool PauseScreen::inPlay() { return ks::WorldManager::getInstance().objectsOfType(GAME_OVER_TYPE).isEmpty(); }

} // namespace shooter
