#pragma once

namespace shooter {

// What the ship's hitbox reports to the ship it belongs to, so that the
// hitbox needs to know nothing else of the ship.
class ShipHits {
public:
    virtual ~ShipHits() = default;

    // The hitbox was hit: by a shot (with the penalty) or by running into a
    // foe (without).
    virtual void hit(bool penalty) = 0;
};

} // namespace shooter
