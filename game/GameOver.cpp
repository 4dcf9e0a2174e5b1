#include "game/GameOver.h"

#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/io/Replay.h"
#include "engine/presentation/Sprite.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldChecksum.h"
#include "engine/world/WorldManager.h"
#include "game/GameObjectTypes.h"
#include "game/GameStart.h"
#include "game/LastGameReplay.h"
#include "game/Player.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// What a finished game leaves behind and the clean-up removes. Hitboxes go
// with their players, the player's centre shots fly out of the world, and
// explosions expire by themselves. The list is made at its first use: the
// type names are inline variables of a header, and a compiler may start the
// program by initializing a copy of them before them, empty.
bool isCleared(const std::string& type) {
    static const std::string CLEARED_TYPES[] = {ENEMY_TYPE, VIEW_OBJECT_TYPE, PLAYER_TYPE,      ENEMY_MANAGER_TYPE,
                                                BOSS_TYPE,  BULLET_TYPE,      PAUSE_SCREEN_TYPE};
    return std::find(std::begin(CLEARED_TYPES), std::end(CLEARED_TYPES), type) != std::end(CLEARED_TYPES);
}

// The first object of the type, inactive ones included, as its class.
template <class T>
T* findObject(const std::string& type) {
    const ks::ObjectList everything = ks::WorldManager::getInstance().getAllObjects(true);
    for (ks::ObjectListIterator it(&everything); !it.isDone(); it.next())
        if (it.currentObject()->getType() == type)
            return dynamic_cast<T*>(it.currentObject());
    return nullptr;
}

// The game ends now, whatever the ship does during the game-over screen, so
// its score goes to the title screen's high scores now. A game played back
// from a replay was played before: it enters nothing.
void enterFinalScore() {
    if (ks::Replay::getInstance().getMode() == ks::Replay::PLAYING)
        return;
    const Player* p_player = findObject<Player>(PLAYER_TYPE);
    GameStart* p_title = findObject<GameStart>(GAME_START_TYPE);
    if (p_player && p_title)
        p_title->enterScore(p_player->getScore());
}

void returnToTitle(ks::Object* p_title) {
    ks::LogManager& log = ks::LogManager::getInstance();
    log.writeLog("GameStart reached!");
    p_title->setActive(true);
    LastGameReplay::titleShown(ks::GameManager::getInstance().getStepCount() + 1);
    log.writeLog("isActive: %d", p_title->isActive() ? 1 : 0);
    if (GameStart* p_game_start = dynamic_cast<GameStart*>(p_title))
        p_game_start->stopMusic();
}

} // namespace

GameOver* GameOver::create() {
    if (!ks::WorldManager::getInstance().objectsOfType(GAME_OVER_TYPE).isEmpty())
        return nullptr;
    enterFinalScore();
    return new GameOver;
}

GameOver::GameOver() {
    setType(GAME_OVER_TYPE);
    noteEndOfGame();
    if (setSprite("gameover") == 0) {
        const ks::Sprite* p_sprite = getAnimation().getSprite();
        m_time_to_live = p_sprite->getFrameCount() * p_sprite->getSlowdown();
    }
    setLocation(ks::CENTER_CENTER);
    registerInterest(ks::STEP_EVENT);
}

GameOver::~GameOver() {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    // While the world shuts down it deletes everything itself.
    if (!world.isStarted())
        return;
    const ks::ObjectList everything = world.getAllObjects(true);
    for (ks::ObjectListIterator it(&everything); !it.isDone(); it.next()) {
        ks::Object* p_o = it.currentObject();
        const std::string type = p_o->getType();
        if (isCleared(type))
            world.markForDelete(p_o);
        else if (type == GAME_START_TYPE)
            returnToTitle(p_o);
    }
}

// What a replay checks of every game: the score and lives it ended with,
// and the whole world at its end.
void GameOver::noteEndOfGame() {
    ks::Replay& replay = ks::Replay::getInstance();
    const int step = ks::GameManager::getInstance().getStepCount();
    if (const Player* p_player = findObject<Player>(PLAYER_TYPE)) {
        replay.noteFact("score", std::to_string(p_player->getScore()), step);
        replay.noteFact("lives", std::to_string(p_player->getLives()), step);
    }
    char world[24];
    std::snprintf(world, sizeof world, "%016llx", static_cast<unsigned long long>(ks::worldChecksum()));
    replay.noteFact("world", world, step);
    LastGameReplay::gameEnded(step);
}

int GameOver::eventHandler(const ks::Event* p_event) {
    if (!p_event->as<ks::EventStep>())
        return 0;
    if (--m_time_to_live <= 0)
        ks::WorldManager::getInstance().markForDelete(this);
    return 1;
}

int GameOver::draw() { return ks::Object::draw(); }
