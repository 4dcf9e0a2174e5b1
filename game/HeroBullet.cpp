#include "game/HeroBullet.h"

#include "game/GameObjectTypes.h"

HeroBullet::HeroBullet(ks::Vector position) : Bullet(position) { setType(HERO_BULLET_TYPE); }
