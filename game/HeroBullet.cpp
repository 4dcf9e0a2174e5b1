/*
 * Builds a bullet, then sets its type after Bullet's constructor.
 */
#include "game/HeroBullet.h"

#include "game/GameObjectTypes.h"

namespace shooter {

HeroBullet::HeroBullet(ks::Vector position) : Bullet(position) { setType(HERO_BULLET_TYPE); }

} // namespace shooter
