#include "game/PauseScreen.h"

#include "engine/app/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventAction.h"
#include "engine/io/EventFocus.h"
#include "engine/presentation/Music.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/world/WorldManager.h"
#include "game/GameActions.h"
#include "game/GameObjectTypes.h"

PauseScreen::PauseScreen() {
    setType(PAUSE_SCREEN_TYPE);
    setViewString("PAUSED");
    setDrawValue(false);
    setColor(ks::WHITE);
    setLocation(ks::CENTER_CENTER);
    setVisible(false);
    registerInterest(ks::ACTION_EVENT);
    registerInterest(ks::FOCUS_EVENT);
    m_p_music = ks::ResourceManager::getInstance().getMusic("music");
}

PauseScreen::~PauseScreen() {
    if (isPaused())
        ks::GameManager::getInstance().setPaused(false);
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
    if (isPaused() || !inPlay())
        return;
    ks::GameManager::getInstance().setPaused(true);
    if (m_p_music)
        m_p_music->pause();
    setVisible(true);
    ks::LogManager::getInstance().writeLog("Game paused.");
}

void PauseScreen::resume() {
    if (!isPaused())
        return;
    ks::GameManager::getInstance().setPaused(false);
    if (m_p_music)
        m_p_music->play(true);
    setVisible(false);
    ks::LogManager::getInstance().writeLog("Game resumed.");
}

bool PauseScreen::inPlay() { return ks::WorldManager::getInstance().objectsOfType(GAME_OVER_TYPE).isEmpty(); }
