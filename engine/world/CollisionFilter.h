#pragma once

#include <cstdint>

namespace ks {

/// A set of collision kinds, one bit per kind: bit k stands for kind k.
using CollisionMask = std::uint32_t;

/// Kinds are numbered 0 to COLLISION_KIND_COUNT - 1; the game names them.
constexpr int COLLISION_KIND_COUNT = 32;
/// The kind of an object that sets none.
constexpr int DEFAULT_COLLISION_KIND = 0;
/// The mask of an object that sets none: it meets every kind.
constexpr CollisionMask MEETS_EVERY_KIND = 0xFFFFFFFFu;

/// The mask holding the one kind, 0 to COLLISION_KIND_COUNT - 1.
constexpr CollisionMask kindMask(int kind) { return CollisionMask{1} << kind; }

/// Which objects an object meets in collisions: its own kind, and the mask of
/// the kinds it meets. Two objects meet only when each one's mask holds the
/// other's kind; a pair that does not meet is never tested, so it costs the
/// collision queries nothing and gets no event, no blocking and no sliding.
/// The rule is symmetric, so it does not matter which of the two moves.
///
/// By default an object is of kind 0 and meets every kind, so objects that
/// set nothing meet each other and everything else whose mask holds kind 0.
/// Every object keeps one, so it is small.
struct CollisionFilter {
    /// The kinds this object meets.
    CollisionMask mask = MEETS_EVERY_KIND;
    /// This object's kind, 0 to COLLISION_KIND_COUNT - 1.
    std::uint8_t kind = DEFAULT_COLLISION_KIND;

    /// Whether the two meet: each one's mask holds the other's kind.
    bool meets(const CollisionFilter& other) const { return ((mask >> other.kind) & (other.mask >> kind) & 1u) != 0; }
    /// Whether both are the same kind with the same mask.
    bool operator==(const CollisionFilter& other) const = default;
};

} // namespace ks
