/*
 * Gives the box, distance and clock helpers used around the engine. The box tests work on each
 * axis separately and rest on valueInRange, whose inclusive bounds make touching edges count.
 */
#include "engine/core/Utility.h"

#include "engine/core/PlatformTime.h"

#include <cmath>
#include <cstdio>

namespace ks {

namespace {

// Two intervals overlap when either one's start lies within the other.
bool intervalsOverlap(float a_start, float a_extent, float b_start, float b_extent) {
    // Both tests are needed, since an interval lying inside the other is seen by only one of them.
    // From 0 to 3 and from 3 to 5 overlap, because 3 lies in the first.
    return valueInRange(a_start, b_start, b_start + b_extent) || valueInRange(b_start, a_start, a_start + a_extent);
}

} // namespace

bool boxIntersectsBox(const Box& a, const Box& b) {
    return intervalsOverlap(a.getCorner().getX(), a.getHorizontal(), b.getCorner().getX(), b.getHorizontal()) &&
           intervalsOverlap(a.getCorner().getY(), a.getVertical(), b.getCorner().getY(), b.getVertical());
}

bool boxContainsPosition(const Box& box, const Vector& position) {
    const Vector corner = box.getCorner();
    return valueInRange(position.getX(), corner.getX(), corner.getX() + box.getHorizontal()) &&
           valueInRange(position.getY(), corner.getY(), corner.getY() + box.getVertical());
}

float distance(const Vector& a, const Vector& b) {
    const float dx = std::fabs(a.getX() - b.getX());
    const float dy = std::fabs(a.getY() - b.getY());
    return std::sqrt(dx * dx + dy * dy);
}

std::string getTimeString() {
    platform::TimeOfDay now;
    if (!platform::localTimeOfDay(now))
        return "(time error)";
    char text[16];
    // The zero-padded form, such as "09:05:07", takes nine characters with its terminator.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hours, now.minutes, now.seconds);
    return text;
}

// When min is above max, or a value is NaN, the answer is false.
bool valueInRange(float value, float min, float max) { return min <= value && value <= max; }

} // namespace ks
