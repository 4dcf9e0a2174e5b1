#include "game/PlayerHitbox.h"

#include "engine/world/EventCollision.h"
#include "game/CollisionKinds.h"
#include "game/GameObjectTypes.h"
#include "game/Player.h"

namespace {

bool isShip(const ks::Object* p_o) {
    const std::string type = p_o->getType();
    return type == ENEMY_TYPE || type == BOSS_TYPE;
}

} // namespace

PlayerHitbox::PlayerHitbox(Player* p_player) : m_p_player(p_player) {
    setType(PLAYER_HITBOX_TYPE);
    setSprite("PlayerHitbox");
    setPosition(p_player->getPosition());
    setAltitude(3);
    setSolidness(ks::SOFT);
    setCollisionKind(SHIP_KIND);
}

PlayerHitbox::~PlayerHitbox() {
    if (m_p_player)
        m_p_player->forgetHitbox();
}

int PlayerHitbox::eventHandler(const ks::Event* p_event) {
    const auto* p_collision = p_event->as<ks::EventCollision>();
    if (!p_collision)
        return 0;
    if (m_p_player && (isShip(p_collision->getObject1()) || isShip(p_collision->getObject2())))
        m_p_player->hit(false);
    return 1;
}

void PlayerHitbox::takeShot() {
    if (m_p_player)
        m_p_player->hit(true);
}
