/*
 * Drives an enemy by step events: each step first decides on a shot, then carries the drift on.
 */
#include "game/Enemy.h"

#include "engine/core/EventStep.h"
#include "engine/core/Utility.h"
#include "engine/world/WorldManager.h"
#include "game/CollisionKinds.h"
#include "game/Drift.h"
#include "game/FirePatterns.h"
#include "game/GameObjectTypes.h"
#include "game/RandomFraction.h"

namespace shooter {

Enemy::Enemy(const DifficultyRules& rules) : m_rules(rules) {
    setSprite("enemy");
    setType(ENEMY_TYPE);
    setSolidness(ks::HARD);
    setCollisionKind(ENEMY_KIND);
    const int width = static_cast<int>(ks::WorldManager::getInstance().getBoundary().getHorizontal());
    setPosition(ks::Vector(static_cast<float>(width / 2), 3));
    registerInterest(ks::STEP_EVENT);
}

int Enemy::eventHandler(const ks::Event* p_event) {
    if (!p_event->as<ks::EventStep>())
        return 0;
    fire();
    m_drift.step(*this);
    return 1;
}

void Enemy::fire() {
    if (++m_fire_count <= m_rules.enemy_fire_interval)
        return;
    // One draw picks the pattern, so the thresholds must fall from fan to single. On Normal a fan
    // has a 0.5 % chance, a spread 1.5 % and a single shot 1 %.
    const float r = randomFraction();
    if (r > m_rules.fan_above)
        fireFan(*this, m_rules.shot_speed);
    else if (r > m_rules.spread_above)
        fireSpread(*this, m_rules.shot_speed);
    else if (r > m_rules.single_above)
        fireSingle(*this, m_rules.shot_speed);
    else
        return;
    // Reached only after a shot; a failed draw leaves the count above the interval, so the next
    // step draws again.
    m_fire_count = 0;
}

} // namespace shooter
