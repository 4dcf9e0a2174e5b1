/*
 * Shifts a copy of an object's box by a position, leaving its size alone.
 */
#include "engine/world/WorldBox.h"

#include "engine/world/Object.h"

namespace ks {

// A corner of (-1, -1) with where (10, 5) becomes (9, 4).
Box getWorldBox(const Object* p_o, const Vector& where) {
    Box box = p_o->getBox();
    box.setCorner(box.getCorner() + where);
    return box;
}

Box getWorldBox(const Object* p_o) { return getWorldBox(p_o, p_o->getPosition()); }

} // namespace ks
