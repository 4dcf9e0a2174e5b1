#include "game/GameStart.h"

#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventAction.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/presentation/Sprite.h"
#include "game/EnemyManager.h"
#include "game/GameActions.h"
#include "game/GameObjectTypes.h"
#include "game/LastGameReplay.h"
#include "game/PauseScreen.h"
#include "game/Player.h"

namespace {

// One element of the heads-up display, labelled with the tag its updates carry.
void createDisplay(ks::ViewObjectLocation location, const std::string& label, int value, ks::Color color) {
    ks::ViewObject* p_display = new ks::ViewObject;
    p_display->setLocation(location);
    p_display->setViewString(label);
    p_display->setValue(value);
    p_display->setColor(color);
}

} // namespace

GameStart::GameStart() {
    setType(GAME_START_TYPE);
    setSprite("gamestart");
    setLocation(ks::CENTER_CENTER);
    registerInterest(ks::STEP_EVENT);
    registerInterest(ks::ACTION_EVENT);
    m_p_music = ks::ResourceManager::getInstance().getMusic("music");
    stopMusic();
    // Made before the loop runs: its first step's input is the first recorded.
    LastGameReplay::titleShown(ks::GameManager::getInstance().getStepCount());
}

int GameStart::eventHandler(const ks::Event* p_event) {
    const auto* p_action = p_event->as<ks::EventAction>();
    if (!p_action)
        return 0;
    const std::string& action = p_action->getAction();
    if (action == START_ACTION)
        start();
    else if (action == REPLAY_ACTION && p_action->getPhase() == ks::ACTION_PRESSED)
        LastGameReplay::play(ks::GameManager::getInstance().getStepCount() + 1);
    else if (action == QUIT_ACTION)
        ks::GameManager::getInstance().setGameOver(true);
    return 1;
}

int GameStart::draw() {
    const int result = ks::Object::draw();
    // The rows just below the title picture.
    const ks::Sprite* p_sprite = getAnimation().getSprite();
    const float below = p_sprite ? (p_sprite->getHeight() + 1) / 2.0f : 1.0f;
    m_high_scores.draw(getPosition() + ks::Vector(0.0f, below));
    return result;
}

void GameStart::start() {
    if (m_p_music)
        m_p_music->play(true);

    const Player* p_player = new Player;
    ks::LogManager::getInstance().writeLog("New player created.");

    createDisplay(ks::TOP_LEFT, LIVES_LABEL, p_player->getLives(), ks::WHITE);
    createDisplay(ks::TOP_RIGHT, SCORE_LABEL, p_player->getScore(), ks::YELLOW);
    createDisplay(ks::TOP_CENTER, BOMBS_LABEL, p_player->getBombs(), ks::YELLOW);

    new EnemyManager;
    new PauseScreen;

    setActive(false);
    ks::LogManager::getInstance().writeLog("GameStart set to inactive.");
}

void GameStart::stopMusic() {
    if (m_p_music)
        m_p_music->stop();
}
