#pragma once

#include "engine/core/Vector.h"
#include "engine/world/Object.h"

#include <string>

// A shot: it flies in a straight line at its velocity and removes itself
// when it leaves the world. It starts as an enemy shot with the "bullet"
// sprite; whoever fires it sets its sprite, velocity, owner and altitude.
class Bullet : public ks::Object {
public:
    explicit Bullet(ks::Vector position);

    int eventHandler(const ks::Event* p_event) override;

    // The type of the side that fired the shot: "Player" or "Enemy".
    void setOwner(const std::string& owner) { m_owner = owner; }
    std::string getOwner() const { return m_owner; }

private:
    std::string m_owner;
};
