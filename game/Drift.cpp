/*
 * Alternates an object between standing still and short random drifts, with m_remaining counting a
 * drift down and m_count counting idle steps up.
 */
#include "game/Drift.h"

#include "engine/core/Utility.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "game/RandomFraction.h"

namespace shooter {

Drift::Drift(int interval, int min_steps, int extra_steps, float speed)
    : m_interval(interval), m_min_steps(min_steps), m_extra_steps(extra_steps), m_speed(speed) {}

void Drift::step(ks::Object& object) {
    if (m_remaining > 0) {
        if (ks::boxContainsPosition(ks::WorldManager::getInstance().getBoundary(), object.predictPosition())) {
            m_remaining--;
        } else {
            m_remaining = m_count = 0;
            object.setSpeed(0);
        }
        return;
    }
    object.setSpeed(0);
    // The count starts at 60, so an interval of 45 allows a drift from the first step and one of
    // 90 from the 31st.
    if (++m_count > m_interval && randomFraction() < 0.01f)
        start(object);
}

void Drift::start(ks::Object& object) {
    m_count = 0;
    // m_extra_steps must not be 0; 15 and 46 give 15 to 60 steps.
    m_remaining = m_min_steps + ks::randomInt() % m_extra_steps;
    // Two draws, x first.
    const float dx = randomSignedFraction();
    object.setDirection(ks::Vector(dx, randomSignedFraction()));
    object.setSpeed(m_speed);
}

} // namespace shooter
