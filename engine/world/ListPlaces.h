#pragma once

namespace ks {

/// Where an object sits in the scene graph's lists: its slot in each list
/// that holds it, or -1. With these the lists insert and remove in constant
/// time instead of searching. An object is in at most one list of each kind
/// (one altitude's visible list, one type's list), so one place per kind will
/// do; a slot is always checked to hold the object before it is trusted.
struct ListPlaces {
    int active = -1;   ///< The slot in the active objects.
    int inactive = -1; ///< The slot in the inactive objects.
    int solid = -1;    ///< The slot in the solid objects.
    int visible = -1;  ///< The slot in its altitude's visible objects.
    int type = -1;     ///< The slot in its type's objects.
};

} // namespace ks
