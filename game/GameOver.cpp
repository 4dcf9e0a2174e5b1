#include "game/GameOver.h"

#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/Sprite.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/GameObjectTypes.h"
#include "game/GameStart.h"

#include <algorithm>
#include <iterator>

namespace {

// What a finished game leaves behind and the clean-up removes. Hitboxes go
// with their players, the player's centre shots fly out of the world, and
// explosions expire by themselves.
const std::string CLEARED_TYPES[] = {ENEMY_TYPE, VIEW_OBJECT_TYPE, PLAYER_TYPE,      ENEMY_MANAGER_TYPE,
                                     BOSS_TYPE,  BULLET_TYPE,      PAUSE_SCREEN_TYPE};

bool isCleared(const std::string& type) {
    return std::find(std::begin(CLEARED_TYPES), std::end(CLEARED_TYPES), type) != std::end(CLEARED_TYPES);
}

void returnToTitle(ks::Object* p_title) {
    ks::LogManager& log = ks::LogManager::getInstance();
    log.writeLog("GameStart reached!");
    p_title->setActive(true);
    log.writeLog("isActive: %d", p_title->isActive() ? 1 : 0);
    if (GameStart* p_game_start = dynamic_cast<GameStart*>(p_title))
        p_game_start->stopMusic();
}

} // namespace

GameOver* GameOver::create() {
    if (!ks::WorldManager::getInstance().objectsOfType(GAME_OVER_TYPE).isEmpty())
        return nullptr;
    return new GameOver;
}

GameOver::GameOver() {
    setType(GAME_OVER_TYPE);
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

int GameOver::eventHandler(const ks::Event* p_event) {
    if (p_event->getType() != ks::STEP_EVENT)
        return 0;
    if (--m_time_to_live <= 0)
        ks::WorldManager::getInstance().markForDelete(this);
    return 1;
}

int GameOver::draw() { return ks::Object::draw(); }
