#pragma once

#include "engine/world/CollisionFilter.h"

namespace shooter {

// The game's collision kinds. Two objects meet in a collision only when each
// one's mask holds the other's kind, so a shot's mask alone decides what it
// meets: the ship, the enemies and the boss meet every kind. Objects that set
// no kind (the enemy manager, the screens) are of kind 0 and meet everything,
// as they always did.
enum CollisionKind : int {
    UNSORTED_KIND = ks::DEFAULT_COLLISION_KIND,
    SHIP_KIND,
    SHIP_SHOT_KIND,
    ENEMY_KIND,
    ENEMY_SHOT_KIND,
    BOSS_KIND,
};

// Every shot's mask leaves these out: shots never meet shots, which would be
// the most common collision of a crowded screen, and none of them matters.
inline constexpr ks::CollisionMask SHOT_KINDS = ks::kindMask(SHIP_SHOT_KIND) | ks::kindMask(ENEMY_SHOT_KIND);

} // namespace shooter
