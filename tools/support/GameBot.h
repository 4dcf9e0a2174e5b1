#pragma once

// A simple player of whole games, for tests and for recording replays: it
// fires all the time (unless told not to), lines up under the boss or the
// lowest enemy, steps aside from enemy shots about to reach the ship and,
// when told to, drops a bomb when a shot is too close to step aside from.
// It holds and releases keys through Keys, anything with keyDown(ks::Key)
// and keyUp(ks::Key).
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/Boss.h"
#include "game/Bullet.h"
#include "game/Player.h"

#include <cmath>

template <class Keys>
class GameBot {
public:
    explicit GameBot(Keys& keys) : m_keys(keys) { setFiring(true); }

    void setFiring(bool firing) { hold(ks::Key::Z, firing); }
    // With bombs on, a shot that would reach the ship next step is met with
    // a bomb.
    void setBombing(bool bombing) { m_bombing = bombing; }
    // With focus on, the ship is focused while it faces the boss.
    void setFocusing(bool focusing) { m_focusing = focusing; }

    // Chooses the keys for the next step.
    void decide(const shooter::Player& player) {
        const ks::Vector ship = player.getPosition();
        int move = 0;
        if (const float threat = nearestThreat(ship, 5); !std::isnan(threat))
            move = threat >= ship.getX() ? -1 : 1;
        else if (const float dx = targetX() - ship.getX(); std::abs(dx) > 1.5f)
            move = dx > 0 ? 1 : -1;
        if (move < 0 && ship.getX() < 4)
            move = 1;
        if (move > 0 && ship.getX() > 76)
            move = -1;
        hold(ks::Key::LEFTARROW, move < 0);
        hold(ks::Key::RIGHTARROW, move > 0);
        hold(ks::Key::X, m_bombing && !std::isnan(nearestThreat(ship, 1)));
        // Focused, the volley is narrow and every shot reaches the boss; a
        // shot to dodge needs the full speed.
        hold(ks::Key::LEFTSHIFT, m_focusing && move == 0 && !objectsOfType("Boss").isEmpty());
    }

    void stop() {
        for (ks::Key key : {ks::Key::Z, ks::Key::X, ks::Key::LEFTSHIFT, ks::Key::LEFTARROW, ks::Key::RIGHTARROW})
            m_keys.keyUp(key);
    }

private:
    void hold(ks::Key key, bool down) { down ? m_keys.keyDown(key) : m_keys.keyUp(key); }

    static ks::ObjectList objectsOfType(const std::string& type) {
        return ks::WorldManager::getInstance().objectsOfType(type);
    }

    // The x of an enemy shot that would come near the ship within the
    // given number of steps, or NaN.
    static float nearestThreat(ks::Vector ship, int steps) {
        const ks::ObjectList shots = objectsOfType("Bullet");
        for (ks::ObjectListIterator it(&shots); !it.isDone(); it.next()) {
            auto* p_shot = dynamic_cast<shooter::Bullet*>(it.currentObject());
            if (!p_shot || p_shot->getOwner() != "Enemy")
                continue;
            for (int ahead = 0; ahead <= steps; ++ahead) {
                const ks::Vector at(p_shot->getPosition().getX() + ahead * p_shot->getVelocity().getX(),
                                    p_shot->getPosition().getY() + ahead * p_shot->getVelocity().getY());
                if (std::abs(at.getX() - ship.getX()) < 2.5f && std::abs(at.getY() - ship.getY()) < 2.0f)
                    return p_shot->getPosition().getX();
            }
        }
        return NAN;
    }

    static float targetX() {
        const ks::ObjectList bosses = objectsOfType("Boss");
        if (!bosses.isEmpty())
            return ks::ObjectListIterator(&bosses).currentObject()->getPosition().getX();
        float lowest_y = -1, x = 40;
        const ks::ObjectList enemies = objectsOfType("Enemy");
        for (ks::ObjectListIterator it(&enemies); !it.isDone(); it.next())
            if (it.currentObject()->getPosition().getY() > lowest_y) {
                lowest_y = it.currentObject()->getPosition().getY();
                x = it.currentObject()->getPosition().getX();
            }
        return x;
    }

    Keys& m_keys;
    bool m_bombing = false;
    bool m_focusing = false;
};
