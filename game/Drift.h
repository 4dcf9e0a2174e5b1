#pragma once

namespace ks {
class Object;
}

namespace shooter {

// The aimless wandering of the enemies and the boss. While idle, each step
// counts towards the interval; once it has passed, a drift starts with a 1 %
// chance per step, in a random direction (unnormalised, so at most the speed
// along each axis) for a random number of steps. A drift that would carry the
// object out of the world ends at once.
class Drift {
public:
    // A drift lasts min_steps plus a random number below extra_steps.
    Drift(int interval, int min_steps, int extra_steps, float speed);

    // One step of the object's wandering; it sets the object's direction and
    // speed, and the world moves it.
    void step(ks::Object& object);

private:
    void start(ks::Object& object);

    int m_remaining = 0;
    int m_count = 60;
    int m_interval;
    int m_min_steps;
    int m_extra_steps;
    float m_speed;
};

} // namespace shooter
