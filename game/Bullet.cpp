#include "game/Bullet.h"

#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/world/EventCollision.h"
#include "engine/world/EventOut.h"
#include "engine/world/EventView.h"
#include "engine/world/WorldBox.h"
#include "engine/world/WorldManager.h"
#include "game/AddPointsEvent.h"
#include "game/Boss.h"
#include "game/Explosion.h"
#include "game/GameObjectTypes.h"
#include "game/PlaySound.h"
#include "game/Player.h"
#include "game/PlayerHitbox.h"

#include <algorithm>
#include <array>

namespace {

bool eitherIs(const ks::Object* p_a, const ks::Object* p_b, const char* type) {
    return p_a->getType() == type || p_b->getType() == type;
}

void explodeAt(ks::Vector position) {
    Explosion* p_explosion = new Explosion;
    p_explosion->setPosition(position);
}

// Where the boss's nine explosions go, around its position.
constexpr std::array<std::array<float, 2>, 9> BOSS_EXPLOSIONS = {
    {{0, 0}, {0, -2}, {3, -3}, {5, 0}, {3, 3}, {0, 2}, {-3, 3}, {-5, 0}, {-3, -3}}};

} // namespace

Bullet::Bullet(ks::Vector position) {
    setSprite("bullet");
    setType(BULLET_TYPE);
    setAltitude(2);
    setPosition(position);
    setSolidness(ks::SOFT);
}

int Bullet::eventHandler(const ks::Event* p_event) {
    if (p_event->getType() == ks::COLLISION_EVENT) {
        if (const auto* p_collision = dynamic_cast<const ks::EventCollision*>(p_event))
            hit(*p_collision);
        return 1;
    }
    if (p_event->getType() == ks::OUT_EVENT) {
        ks::WorldManager::getInstance().markForDelete(this);
        return 1;
    }
    return 0;
}

void Bullet::dropIfOutsideWorld() {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    if (!ks::boxIntersectsBox(ks::getWorldBox(this), world.getBoundary()))
        world.markForDelete(this);
}

void Bullet::hit(const ks::EventCollision& collision) {
    ks::Object* p_a = collision.getObject1();
    ks::Object* p_b = collision.getObject2();
    if (!p_a || !p_b)
        return;
    if (eitherIs(p_a, p_b, ENEMY_TYPE) && m_owner != ENEMY_TYPE)
        destroyEnemy(p_a, p_b);
    if (eitherIs(p_a, p_b, BOSS_TYPE) && m_owner != ENEMY_TYPE)
        damageBoss(p_a, p_b);
    if (eitherIs(p_a, p_b, PLAYER_TYPE) && m_owner != PLAYER_TYPE && !m_grazed) {
        auto* p_player = dynamic_cast<Player*>(p_a->getType() == PLAYER_TYPE ? p_a : p_b);
        if (p_player) {
            m_grazed = true;
            p_player->setScore(p_player->getScore() + GRAZE_POINTS);
        }
    }
    if (eitherIs(p_a, p_b, PLAYER_HITBOX_TYPE) && m_owner != PLAYER_TYPE) {
        const bool a_is_hitbox = p_a->getType() == PLAYER_HITBOX_TYPE;
        ks::WorldManager::getInstance().markForDelete(a_is_hitbox ? p_b : p_a);
        auto* p_hitbox = dynamic_cast<PlayerHitbox*>(a_is_hitbox ? p_a : p_b);
        if (p_hitbox && p_hitbox->getPlayer())
            p_hitbox->getPlayer()->hit(true);
    }
}

void Bullet::destroyEnemy(ks::Object* p_a, ks::Object* p_b) {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    world.markForDelete(p_a);
    world.markForDelete(p_b);
    const ks::Object* p_enemy = p_a->getType() == ENEMY_TYPE ? p_a : p_b;
    playSound("enemyhit");
    explodeAt(p_enemy->getPosition());
    const AddPointsEvent points(ENEMY_POINTS);
    world.onEvent(&points);
}

void Bullet::damageBoss(ks::Object* p_a, ks::Object* p_b) {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    const bool a_is_boss = p_a->getType() == BOSS_TYPE;
    world.markForDelete(a_is_boss ? p_b : p_a);
    auto* p_boss = dynamic_cast<Boss*>(a_is_boss ? p_a : p_b);
    if (!p_boss)
        return;
    p_boss->setHealth(std::max(0, p_boss->getHealth() - BOSS_DAMAGE));
    const ks::EventView view(BOSS_LABEL, p_boss->getHealth(), false);
    world.onEvent(&view);
    if (p_boss->getHealth() > 0)
        return;
    ks::LogManager::getInstance().writeLog("Boss health depleted!");
    world.markForDelete(p_boss);
    playSound("bossdown");
    for (const auto& offset : BOSS_EXPLOSIONS)
        explodeAt(p_boss->getPosition() + ks::Vector(offset[0], offset[1]));
}
