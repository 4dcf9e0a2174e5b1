/*
 * Runs the boss: every step event moves it and advances two separate timers, one for volleys of
 * stars aimed at the player and one for rings. step() opens a volley and fireStar() then feeds it
 * star by star, both working on the same counters. Hits come in through takeShot(), which sends
 * out the new health and, at zero, announces the fall and marks the boss for deletion. The first
 * boss built also draws a two-line hint while it is young.
 */
#include "game/Boss.h"

#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/io/InputManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/EventView.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/ActionKeys.h"
#include "game/BossDownEvent.h"
#include "game/Bullet.h"
#include "game/CollisionKinds.h"
#include "game/Drift.h"
#include "game/Explosion.h"
#include "game/FirePatterns.h"
#include "game/GameActions.h"
#include "game/GameObjectTypes.h"
#include "game/PlaySound.h"
#include "game/RandomFraction.h"

#include <algorithm>
#include <array>

namespace shooter {

namespace {

// The first boss of the run, the one that shows the hint.
int g_first_boss = -1;
// The hint's first row, counted up from the middle of the screen: below the
// boss and above where the ship mostly flies.
constexpr float HINT_ROWS_UP = 1.0f;

} // namespace

Boss::Boss(const DifficultyRules& rules) : m_rules(rules) {
    setSprite("boss");
    setType(BOSS_TYPE);
    setCollisionKind(BOSS_KIND);
    const ks::Box boundary = ks::WorldManager::getInstance().getBoundary();
    const int width = static_cast<int>(boundary.getHorizontal());
    const int height = static_cast<int>(boundary.getVertical());
    // Integer division puts the start on whole cells: a world of 81 by 25 gives (40, 6).
    setPosition(ks::Vector(static_cast<float>(width / 2), static_cast<float>(height / 4)));
    registerInterest(ks::STEP_EVENT);
    // Claimed once and kept, so bosses built later leave the hint to the first.
    if (g_first_boss < 0)
        g_first_boss = getId();
}

bool Boss::showsHint() const { return getId() == g_first_boss && m_age < HINT_STEPS; }

int Boss::draw() {
    const int result = ks::Object::draw();
    if (!showsHint())
        return result;
    const ks::Box view = ks::WorldManager::getInstance().getView();
    // Worked out from the view on every draw, so the hint stays put on the screen while the boss
    // drifts.
    const ks::Vector first =
        ks::viewToWorld(ks::Vector(view.getHorizontal() / 2.0f, view.getVertical() / 2.0f - HINT_ROWS_UP));
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    display.drawText(first, hintLine(0), ks::JUSTIFY_CENTER, ks::WHITE);
    display.drawText(first + ks::Vector(0.0f, 1.0f), hintLine(1), ks::JUSTIFY_CENTER, ks::YELLOW);
    return result;
}

std::string Boss::hintLine(int line) {
    if (line > 0)
        return "stay right below the boss and keep firing";
    // Where the screen reports no key releases, focus is toggled.
    if (!ks::InputManager::getInstance().reportsKeyReleases())
        return "PRESS " + keysOf(SLOW_TOGGLE_ACTION) + " TO FOCUS: a slower ship, a narrow volley";
    return "HOLD " + keysOf(SLOW_ACTION) + " TO FOCUS: a slower ship, a narrow volley";
}

void Boss::takeShot() {
    // Where the nine explosions of the fall go, around the boss's position.
    static constexpr std::array<std::array<float, 2>, 9> FALL_EXPLOSIONS = {
        {{0, 0}, {0, -2}, {3, -3}, {5, 0}, {3, 3}, {0, 2}, {-3, 3}, {-5, 0}, {-3, -3}}};

    ks::WorldManager& world = ks::WorldManager::getInstance();
    // Held at zero, so a last hit larger than the remaining health never sends out a negative
    // value.
    setHealth(std::max(0, getHealth() - Bullet::BOSS_DAMAGE));
    const ks::EventView view(BOSS_LABEL, getHealth(), false);
    world.onEvent(&view);
    if (getHealth() > 0)
        return;
    ks::LogManager::getInstance().writeLog("Boss health depleted!");
    const BossDownEvent down;
    world.onEvent(&down);
    world.markForDelete(this);
    playSound("bossdown");
    for (const auto& offset : FALL_EXPLOSIONS)
        Explosion::at(getPosition() + ks::Vector(offset[0], offset[1]));
}

int Boss::eventHandler(const ks::Event* p_event) {
    if (!p_event->as<ks::EventStep>())
        return 0;
    step();
    return 1;
}

void Boss::step() {
    ++m_age;
    m_drift.step(*this);
    // The random draw happens only once the count has passed the interval; after that each step
    // gets another try until one falls below 0.1.
    if (++m_star_count > m_star_interval && randomFraction() < 0.1f) {
        m_volley_active = true;
        m_star_count = m_stars_fired = m_star_delay_count = 0;
    }
    if (m_volley_active)
        fireStar();
    // Counting from 0, an interval of 100 fires on the 101st step.
    if (++m_ring_count > m_ring_interval) {
        fireRings(getPosition(), 1 + ks::randomInt() % 3, m_rules.shot_speed);
        m_ring_count = 0;
    }
}

void Boss::fireStar() {
    // With a delay of 5, five calls pass and the sixth goes on to fire.
    if (++m_star_delay_count <= m_star_delay)
        return;
    m_star_delay_count = 0;
    // Reached when the last star of a volley found no player: the volley is still active but fires
    // nothing until step() resets the counts.
    if (m_stars_fired >= m_stars_per_volley)
        return;
    // Counted before the player is looked up, so a star without a target still uses up its place
    // in the volley.
    m_stars_fired++;
    // Without a player there is nothing to aim at: no star, and the volley
    // waits to be restarted by the next one.
    const ks::ObjectList players = ks::WorldManager::getInstance().objectsOfType(PLAYER_TYPE);
    if (players.isEmpty())
        return;
    fireAimedStar(getPosition(), ks::ObjectListIterator(&players).currentObject()->getPosition(), m_rules.shot_speed);
    if (m_stars_fired >= m_stars_per_volley) {
        m_volley_active = false;
        m_star_count = m_stars_fired = m_star_delay_count = 0;
    }
}

} // namespace shooter
