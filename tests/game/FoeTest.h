#pragma once

// The game at its title screen with the foes' shared shortcuts: stand-ins
// for the ship, and the shots and foes that came into the world in each
// step.
#include "engine/world/EventCollision.h"
#include "game/Bullet.h"
#include "tests/game/GameTest.h"

#include <vector>

class FoeTest : public GameTest {
protected:
    // The objects of the type made since the last call, oldest first.
    std::vector<ks::Object*> newOfType(const std::string& type) {
        std::vector<ks::Object*> found;
        const ks::ObjectList all = game->objectsOfType(type);
        for (ks::ObjectListIterator it(&all); !it.isDone(); it.next())
            if (it.currentObject()->getId() > m_seen_id)
                found.push_back(it.currentObject());
        return found;
    }
    // Marks every object so far as seen by newOfType.
    void forgetSeen() {
        const ks::ObjectList all = ks::WorldManager::getInstance().getAllObjects(true);
        for (ks::ObjectListIterator it(&all); !it.isDone(); it.next())
            m_seen_id = std::max(m_seen_id, it.currentObject()->getId());
    }

    // The new shots with the sprite.
    int newShots(const std::string& sprite) {
        int count = 0;
        for (ks::Object* p_shot : newOfType("Bullet"))
            count += p_shot->getAnimation().getName() == sprite;
        return count;
    }

    // Something of type "Player" for the boss to aim at, without the ship's
    // own rules.
    static ks::Object* playerStandIn(ks::Vector position) {
        auto* p_target = new ks::Object;
        p_target->setType("Player");
        p_target->setSolidness(ks::SPECTRAL);
        p_target->setPosition(position);
        return p_target;
    }

    // A player's shot landing on the target, as the world reports it.
    static void shootAt(ks::Object* p_target) {
        auto* p_shot = new shooter::Bullet(p_target->getPosition());
        p_shot->setOwner("Player");
        const ks::EventCollision collision(p_shot, p_target, p_target->getPosition());
        p_shot->eventHandler(&collision);
    }

private:
    int m_seen_id = -1;
};
