#include "game/Enemy.h"

#include "engine/core/EventStep.h"
#include "engine/core/Utility.h"
#include "engine/world/WorldManager.h"
#include "game/FirePatterns.h"
#include "game/GameObjectTypes.h"
#include "game/RandomFraction.h"

Enemy::Enemy() {
    setSprite("enemy");
    setType(ENEMY_TYPE);
    setSolidness(ks::HARD);
    const int width = static_cast<int>(ks::WorldManager::getInstance().getBoundary().getHorizontal());
    setPosition(ks::Vector(static_cast<float>(width / 2), 3));
    registerInterest(ks::STEP_EVENT);
}

int Enemy::eventHandler(const ks::Event* p_event) {
    if (p_event->getType() != ks::STEP_EVENT)
        return 0;
    fire();
    move();
    return 1;
}

void Enemy::fire() {
    if (++m_fire_count <= m_fire_interval)
        return;
    const float r = randomFraction();
    if (r > 0.995f)
        fireFan(*this);
    else if (r > 0.98f)
        fireSpread(*this);
    else if (r > 0.97f)
        fireSingle(*this);
    else
        return;
    m_fire_count = 0;
}

void Enemy::move() {
    if (m_move_remaining > 0) {
        if (ks::boxContainsPosition(ks::WorldManager::getInstance().getBoundary(), predictPosition())) {
            m_move_remaining--;
        } else {
            m_move_remaining = m_move_count = 0;
            setSpeed(0);
        }
        return;
    }
    setSpeed(0);
    if (++m_move_count > m_move_interval && randomFraction() < 0.01f) {
        m_move_count = 0;
        m_move_remaining = 15 + ks::randomInt() % 46;
        const float dx = randomSignedFraction();
        setDirection(ks::Vector(dx, randomSignedFraction()));
        setSpeed(0.1f);
    }
}
