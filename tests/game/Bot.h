#pragma once

// A simple player for whole games in the tests.
#include "game/Boss.h"
#include "game/Bullet.h"
#include "game/Player.h"
#include "tests/support/GameDriver.h"

#include <cmath>

namespace kstest {

// Fires all the time (unless told not to), lines up under the boss or the lowest enemy, and
// steps aside from enemy shots about to reach the ship.
class Bot {
public:
    explicit Bot(kstest::GameDriver& game) : m_game(game) { setFiring(true); }

    void setFiring(bool firing) { hold(ks::Key::Z, firing); }

    // Chooses the keys for the next step.
    void decide(const Player& player) {
        const ks::Vector ship = player.getPosition();
        int move = 0;
        if (const float threat = nearestThreat(ship); !std::isnan(threat))
            move = threat >= ship.getX() ? -1 : 1;
        else if (const float dx = targetX() - ship.getX(); std::abs(dx) > 1.5f)
            move = dx > 0 ? 1 : -1;
        if (move < 0 && ship.getX() < 4)
            move = 1;
        if (move > 0 && ship.getX() > 76)
            move = -1;
        hold(ks::Key::LEFTARROW, move < 0);
        hold(ks::Key::RIGHTARROW, move > 0);
    }

    void stop() {
        for (ks::Key key : {ks::Key::Z, ks::Key::LEFTARROW, ks::Key::RIGHTARROW})
            m_game.keyUp(key);
    }

private:
    void hold(ks::Key key, bool down) { down ? m_game.keyDown(key) : m_game.keyUp(key); }

    // The x of an enemy shot that would come near the ship within a few
    // steps, or NaN.
    float nearestThreat(ks::Vector ship) const {
        const ks::ObjectList shots = m_game.objectsOfType("Bullet");
        for (ks::ObjectListIterator it(&shots); !it.isDone(); it.next()) {
            auto* p_shot = dynamic_cast<Bullet*>(it.currentObject());
            if (!p_shot || p_shot->getOwner() != "Enemy")
                continue;
            for (int ahead = 0; ahead <= 5; ++ahead) {
                const ks::Vector at(p_shot->getPosition().getX() + ahead * p_shot->getVelocity().getX(),
                                    p_shot->getPosition().getY() + ahead * p_shot->getVelocity().getY());
                if (std::abs(at.getX() - ship.getX()) < 2.5f && std::abs(at.getY() - ship.getY()) < 2.0f)
                    return p_shot->getPosition().getX();
            }
        }
        return NAN;
    }

    float targetX() const {
        if (const auto* p_boss = m_game.find<Boss>("Boss"))
            return p_boss->getPosition().getX();
        float lowest_y = -1, x = 40;
        const ks::ObjectList enemies = m_game.objectsOfType("Enemy");
        for (ks::ObjectListIterator it(&enemies); !it.isDone(); it.next())
            if (it.currentObject()->getPosition().getY() > lowest_y) {
                lowest_y = it.currentObject()->getPosition().getY();
                x = it.currentObject()->getPosition().getX();
            }
        return x;
    }

    kstest::GameDriver& m_game;
};

} // namespace kstest
