/*
 * Turns collisions and shots that reach the hitbox into hits on the ship it was given, which
 * decides what a hit costs.
 */
#include "game/PlayerHitbox.h"

#include "engine/world/EventCollision.h"
#include "game/CollisionKinds.h"
#include "game/GameObjectTypes.h"
#include "game/ShipHits.h"

namespace shooter {

namespace {

bool isShip(const ks::Object* p_o) {
    const std::string type = p_o->getType();
    return type == ENEMY_TYPE || type == BOSS_TYPE;
}

} // namespace

PlayerHitbox::PlayerHitbox(ShipHits& ship, ks::Vector position) : m_ship(ship) {
    setType(PLAYER_HITBOX_TYPE);
    setSprite("PlayerHitbox");
    setPosition(position);
    setAltitude(3);
    setSolidness(ks::SOFT);
    setCollisionKind(SHIP_KIND);
}

int PlayerHitbox::eventHandler(const ks::Event* p_event) {
    const auto* p_collision = p_event->as<ks::EventCollision>();
    if (!p_collision)
        return 0;
    // The hitbox may be either object of the collision, so both are tested; false means that no
    // points are taken.
    if (isShip(p_collision->getObject1()) || isShip(p_collision->getObject2()))
        m_ship.hit(false);
    return 1;
}

void PlayerHitbox::takeShot() { m_ship.hit(true); }

} // namespace shooter
