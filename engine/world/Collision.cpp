#include "engine/world/Collision.h"

#include "engine/core/Box.h"
#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/world/Object.h"
#include "engine/world/WorldBox.h"

namespace ks {

namespace {

constexpr int SEARCH_PASSES = 7;

// Bisects along the mover's velocity for a free position close to the
// obstacle: each pass scales the probe offset again, by a factor that grows
// after a free probe and shrinks after a blocked one. The mover's own
// position when no probe was free.
Vector lastFreePosition(const Object* p_mover, const Box& obstacle) {
    Vector offset = p_mover->getVelocity();
    Vector last = p_mover->getPosition();
    float factor = 0.5f;
    float step = 1.0f;
    for (int pass = 1; pass <= SEARCH_PASSES; ++pass) {
        offset.scale(factor);
        const Vector probe = p_mover->getPosition() + offset;
        step *= 0.5f;
        if (boxIntersectsBox(getWorldBox(p_mover, probe), obstacle)) {
            factor -= step;
        } else {
            last = probe;
            factor += step;
        }
    }
    return last;
}

Box shifted(const Box& box, float dx, float dy) {
    return Box(box.getCorner() + Vector(dx, dy), box.getHorizontal(), box.getVertical());
}

} // namespace

Vector getNormal(const Object* p_mover, const Object* p_obstacle) {
    const Box obstacle = getWorldBox(p_obstacle);
    const Box mover = getWorldBox(p_mover, lastFreePosition(p_mover, obstacle));
    const float h = obstacle.getHorizontal();
    const float v = obstacle.getVertical();

    // Straight sides before diagonals, above before below, left before
    // right: with touching edges counted as overlap, this order decides.
    const struct {
        float dx, dy;
        Vector normal;
    } sides[] = {
        {0, -v, Vector(0, -1)},   {0, v, Vector(0, 1)},   {-h, 0, Vector(-1, 0)}, {h, 0, Vector(1, 0)},
        {-h, -v, Vector(-1, -1)}, {h, -v, Vector(1, -1)}, {-h, v, Vector(-1, 1)}, {h, v, Vector(1, 1)},
    };
    for (const auto& side : sides)
        if (boxIntersectsBox(mover, shifted(obstacle, side.dx, side.dy)))
            return side.normal;

    LogManager::getInstance().writeLog("getNormal(): collision not detected. Returning (0,0).");
    return Vector();
}

} // namespace ks
