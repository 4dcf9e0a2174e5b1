#include "game/Bullet.h"

#include "engine/core/Utility.h"
#include "engine/world/EventCollision.h"
#include "engine/world/EventOut.h"
#include "engine/world/WorldBox.h"
#include "engine/world/WorldManager.h"
#include "game/AddPointsEvent.h"
#include "game/CollisionKinds.h"
#include "game/Explosion.h"
#include "game/GameObjectTypes.h"
#include "game/PlaySound.h"
#include "game/ShotTarget.h"

namespace shooter {

namespace {

bool eitherIs(const ks::Object* p_a, const ks::Object* p_b, const std::string& type) {
    return p_a->getType() == type || p_b->getType() == type;
}

// Whether a shot's rules can apply to the object: shots touching shots are
// the most common collision of a crowded screen, and none of them matters.
bool takesShots(const ks::Object* p_o) {
    const std::string& type = p_o->getType();
    return type == ENEMY_TYPE || type == BOSS_TYPE || type == PLAYER_TYPE || type == PLAYER_HITBOX_TYPE;
}

// The object of the given type's class that also takes shots, if it is one.
ShotTarget* asTarget(ks::Object* p_o) { return dynamic_cast<ShotTarget*>(p_o); }

} // namespace

Bullet::Bullet(ks::Vector position) {
    setSprite("bullet");
    setType(BULLET_TYPE);
    setAltitude(2);
    setPosition(position);
    setSolidness(ks::SOFT);
    meetWhatTheRulesConcern();
}

void Bullet::setOwner(const std::string& owner) {
    m_owner = owner;
    meetWhatTheRulesConcern();
}

// The rules below name the pairs that matter: a shot never acts on a shot,
// nor on the side that fired it. Those pairs are left out of the shot's
// mask, so that the world never tests them. Enemy shots still meet the
// enemies, though no rule joins them: the enemy manager places a new enemy
// only where it meets nothing, enemy shots included.
void Bullet::meetWhatTheRulesConcern() {
    ks::CollisionMask mask = ks::MEETS_EVERY_KIND & ~SHOT_KINDS;
    if (m_owner == PLAYER_TYPE)
        mask &= ~ks::kindMask(SHIP_KIND);
    if (m_owner == ENEMY_TYPE)
        mask &= ~ks::kindMask(BOSS_KIND);
    setCollisionKind(m_owner == PLAYER_TYPE ? SHIP_SHOT_KIND : ENEMY_SHOT_KIND);
    setCollisionMask(mask);
}

int Bullet::eventHandler(const ks::Event* p_event) {
    if (const auto* p_collision = p_event->as<ks::EventCollision>()) {
        hit(*p_collision);
        return 1;
    }
    if (p_event->as<ks::EventOut>()) {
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
    // A shot is never of a type that takes shots, so only the other side of
    // the collision can bring a rule into play.
    if (!takesShots(p_a == this ? p_b : p_a))
        return;
    if (eitherIs(p_a, p_b, ENEMY_TYPE) && m_owner != ENEMY_TYPE)
        destroyEnemy(p_a, p_b);
    if (eitherIs(p_a, p_b, BOSS_TYPE) && m_owner != ENEMY_TYPE)
        damageBoss(p_a, p_b);
    if (eitherIs(p_a, p_b, PLAYER_TYPE) && m_owner != PLAYER_TYPE && !m_grazed) {
        if (ShotTarget* p_ship = asTarget(p_a->getType() == PLAYER_TYPE ? p_a : p_b)) {
            m_grazed = true;
            p_ship->takeShot();
        }
    }
    if (eitherIs(p_a, p_b, PLAYER_HITBOX_TYPE) && m_owner != PLAYER_TYPE) {
        const bool a_is_hitbox = p_a->getType() == PLAYER_HITBOX_TYPE;
        ks::WorldManager::getInstance().markForDelete(a_is_hitbox ? p_b : p_a);
        if (ShotTarget* p_hitbox = asTarget(a_is_hitbox ? p_a : p_b))
            p_hitbox->takeShot();
    }
}

void Bullet::destroyEnemy(ks::Object* p_a, ks::Object* p_b) {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    world.markForDelete(p_a);
    world.markForDelete(p_b);
    const ks::Object* p_enemy = p_a->getType() == ENEMY_TYPE ? p_a : p_b;
    playSound("enemyhit");
    Explosion::at(p_enemy->getPosition());
    const AddPointsEvent points(ENEMY_POINTS);
    world.onEvent(&points);
}

void Bullet::damageBoss(ks::Object* p_a, ks::Object* p_b) {
    const bool a_is_boss = p_a->getType() == BOSS_TYPE;
    ks::WorldManager::getInstance().markForDelete(a_is_boss ? p_b : p_a);
    if (ShotTarget* p_boss = asTarget(a_is_boss ? p_a : p_b))
        p_boss->takeShot();
}

} // namespace shooter
