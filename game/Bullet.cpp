#include "game/Bullet.h"

#include "engine/core/EventOut.h"
#include "engine/world/WorldManager.h"
#include "game/GameObjectTypes.h"

Bullet::Bullet(ks::Vector position) {
    setSprite("bullet");
    setType(BULLET_TYPE);
    setAltitude(2);
    setPosition(position);
    setSolidness(ks::SOFT);
}

int Bullet::eventHandler(const ks::Event* p_event) {
    if (p_event->getType() == ks::OUT_EVENT) {
        ks::WorldManager::getInstance().markForDelete(this);
        return 1;
    }
    return 0;
}
