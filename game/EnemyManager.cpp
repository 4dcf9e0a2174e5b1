/*
 * Runs the timetable of foes by counting steps. Every 75th step usually adds an enemy, step 2157
 * brings in the boss, and a boss-down event leads to the win. The event handler only notes the
 * fall in a flag, and the next step acts on it. Three flags carry the boss's state: pending until
 * it comes, active until the win is declared, and fallen once its event arrives.
 */
#include "game/EnemyManager.h"

#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/world/ViewObject.h"
#include "engine/world/WorldManager.h"
#include "game/Boss.h"
#include "game/BossDownEvent.h"
#include "game/Enemy.h"
#include "game/GameObjectTypes.h"
#include "game/GameOver.h"
#include "game/RandomFraction.h"
#include "game/Round.h"

#include <algorithm>

namespace shooter {

// m_boss_health is read through m_rules, so m_rules must stay declared before it in the class.
EnemyManager::EnemyManager(Round* p_round)
    : m_p_round(p_round), m_rules(p_round ? p_round->getRules() : rulesOf(Difficulty::NORMAL)),
      m_boss_health(m_rules.boss_health) {
    setType(ENEMY_MANAGER_TYPE);
    if (p_round && p_round->isPractice()) {
        // One short of the boss's step, so the first step event counts up to 2157 and brings it
        // in.
        m_step_count = BOSS_STEP - 1;
    } else {
        // The first enemy registers for steps before the manager does, so it
        // hears each step first.
        new Enemy(m_rules);
        ks::LogManager::getInstance().writeLog("New enemy created.");
    }
    registerInterest(ks::STEP_EVENT);
    registerInterest(BOSS_DOWN_EVENT);
}

int EnemyManager::eventHandler(const ks::Event* p_event) {
    if (p_event->as<BossDownEvent>()) {
        m_boss_fallen = true;
        return 1;
    }
    if (!p_event->as<ks::EventStep>())
        return 0;
    step();
    return 1;
}

void EnemyManager::step() {
    m_step_count++;
    if (m_step_count >= BOSS_STEP && !m_boss_active && m_boss_pending)
        bringInBoss();
    // m_boss_fallen stays set, so it is declareWin clearing m_boss_active that keeps the win from
    // being declared again.
    if (m_boss_active && m_boss_fallen)
        declareWin();
    // The draw is made on wave steps only, and about one wave in a hundred is skipped.
    if (m_step_count % WAVE_STEPS == 0 && randomFraction() > 0.01f)
        bringInEnemy();
}

void EnemyManager::bringInBoss() {
    Boss* p_boss = new Boss(m_rules);
    p_boss->setHealth(m_boss_health);
    ks::LogManager::getInstance().writeLog("New boss created.");
    m_boss_active = true;
    m_boss_pending = false;
    m_p_boss_view = new ks::ViewObject;
    m_p_boss_view->setLocation(ks::BOTTOM_CENTER);
    m_p_boss_view->setViewString(BOSS_LABEL);
    m_p_boss_view->setValue(m_boss_health);
    m_p_boss_view->setColor(ks::RED);
}

void EnemyManager::declareWin() {
    m_boss_active = false;
    m_p_boss_view->setVisible(false);
    ks::WorldManager::getInstance().markForDelete(m_p_boss_view);
    m_p_boss_view = nullptr;
    ks::LogManager::getInstance().writeLog("Should have deleted the boss hp ViewObject");
    ks::ViewObject* p_won = new ks::ViewObject;
    p_won->setLocation(ks::BOTTOM_CENTER);
    p_won->setViewString("YOU WON!");
    p_won->setDrawValue(false);
    p_won->setColor(ks::GREEN);
    // With no round to end, the message stays and the end screen is made here.
    if (!m_p_round) {
        GameOver::create();
        return;
    }
    m_p_round->end(RoundResult::Outcome::WON);
    // The end screen, now in the world as the round ended, says it in its
    // large banner: the small box goes with the rest of the boss's display,
    // before it is ever drawn.
    ks::WorldManager::getInstance().markForDelete(p_won);
}

void EnemyManager::bringInEnemy() {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    const ks::Box boundary = world.getBoundary();
    const int width = static_cast<int>(boundary.getHorizontal());
    const int height = static_cast<int>(boundary.getVertical());
    // At least 1, so that a tiny world neither divides by zero nor hangs.
    const int x_range = std::max(1, width - 1);
    // In a world 24 high this is 5, so y runs from 2 to 6.
    const int y_range = std::max(1, height / 4 - 1);
    // The enemy must exist before a place is sought, since the collision test takes the object
    // itself.
    Enemy* p_enemy = new Enemy(m_rules);
    for (int attempt = 0; attempt < PLACE_TRIES; attempt++) {
        const int x = 2 + ks::randomInt() % x_range;
        const int y = 2 + ks::randomInt() % y_range;
        const ks::Vector place(static_cast<float>(x), static_cast<float>(y));
        if (world.getCollisions(p_enemy, place).isEmpty()) {
            world.moveObject(p_enemy, place);
            return;
        }
    }
    // After 100 occupied places the enemy is withdrawn, and no other comes until a later wave
    // step.
    world.markForDelete(p_enemy);
    ks::LogManager::getInstance().writeLog("No free place for a new enemy: spawn skipped.");
}

} // namespace shooter
