/*
 * Holds the game and lets it go, with the engine's own paused flag as the only record of the
 * state. Every change goes through hold(), which keeps that flag and the visible word in step. The
 * pause action toggles, losing the focus can only hold, and quitting or destroying the object can
 * only release.
 */
#include "Pause.h"

#include "Actions.h"
#include "MazeTypes.h"

#include "engine/app/GameManager.h"
#include "engine/core/EventTypes.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventAction.h"
#include "engine/io/EventFocus.h"

Pause::Pause() {
    setType(PAUSE_TYPE);
    setViewString("PAUSED");
    setDrawValue(false);
    setColor(ks::WHITE);
    setLocation(ks::CENTER_CENTER);
    setVisible(false);
    registerInterest(ks::ACTION_EVENT);
    registerInterest(ks::FOCUS_EVENT);
}

Pause::~Pause() { hold(false); }

int Pause::eventHandler(const ks::Event* p_event) {
    if (const auto* p_action = p_event->as<ks::EventAction>()) {
        act(*p_action);
        return 1;
    }
    if (const auto* p_focus = p_event->as<ks::EventFocus>()) {
        // Getting the focus back does not resume the game; that takes the pause action.
        if (!p_focus->hasFocus())
            hold(true);
        return 1;
    }
    return ks::ViewObject::eventHandler(p_event);
}

void Pause::act(const ks::EventAction& event) {
    if (event.getPhase() != ks::ACTION_PRESSED)
        return;
    const bool held = ks::GameManager::getInstance().isPaused();
    if (event.getAction() == PAUSE_ACTION)
        hold(!held);
    // Quitting ends the game from a pause as well; the end screen needs the
    // world running.
    else if (event.getAction() == QUIT_ACTION)
        hold(false);
}

void Pause::hold(bool held) {
    ks::GameManager& game = ks::GameManager::getInstance();
    // Asking for the present state does nothing, so losing the focus during a pause or destroying
    // an unpaused level adds no log line.
    if (held == game.isPaused())
        return;
    game.setPaused(held);
    setVisible(held);
    ks::LogManager::getInstance().writeLog(held ? "Pause: the game is held." : "Pause: the game goes on.");
}
