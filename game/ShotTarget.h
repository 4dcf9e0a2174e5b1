#pragma once

namespace shooter {

// Something a shot acts on when the two touch: the boss loses health, the
// ship is grazed, its hitbox is hit. The shot decides from the types and its
// owner whether a rule applies and what is removed; the target then applies
// what the shot means to it. So a shot needs to know no other class of the
// game.
class ShotTarget {
public:
    virtual ~ShotTarget() = default;

    // A shot of the other side has touched this object.
    virtual void takeShot() = 0;
};

} // namespace shooter
