#include "Pause.h"

#include "MazeTypes.h"

#include "engine/app/GameManager.h"
#include "engine/core/EventTypes.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventFocus.h"
#include "engine/io/EventKeyboard.h"

Pause::Pause() {
    setType(PAUSE_TYPE);
    setViewString("PAUSED");
    setDrawValue(false);
    setColor(ks::WHITE);
    setLocation(ks::CENTER_CENTER);
    setVisible(false);
    registerInterest(ks::KEYBOARD_EVENT);
    registerInterest(ks::FOCUS_EVENT);
}

Pause::~Pause() { hold(false); }

int Pause::eventHandler(const ks::Event* p_event) {
    if (const auto* p_keyboard = p_event->as<ks::EventKeyboard>()) {
        keyboard(*p_keyboard);
        return 1;
    }
    if (const auto* p_focus = p_event->as<ks::EventFocus>()) {
        if (!p_focus->hasFocus())
            hold(true);
        return 1;
    }
    return ks::ViewObject::eventHandler(p_event);
}

void Pause::keyboard(const ks::EventKeyboard& event) {
    if (event.getKeyboardAction() != ks::KEY_PRESSED)
        return;
    const bool held = ks::GameManager::getInstance().isPaused();
    if (event.getKey() == ks::Key::ESCAPE)
        hold(!held);
    // Q ends the game from a pause as well; the end screen needs the world
    // running.
    else if (event.getKey() == ks::Key::Q)
        hold(false);
}

void Pause::hold(bool held) {
    ks::GameManager& game = ks::GameManager::getInstance();
    if (held == game.isPaused())
        return;
    game.setPaused(held);
    setVisible(held);
    ks::LogManager::getInstance().writeLog(held ? "Pause: the game is held." : "Pause: the game goes on.");
}
