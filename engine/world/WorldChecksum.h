#pragma once

#include <cstdint>

namespace ks {

/// A checksum of the world's state: every object, active or not, in the
/// world's order, with its id, type, position, velocity, solidness, altitude
/// and activity. Two runs that come to the same world give the same sum, so a
/// replay can tell whether it reproduced a game.
std::uint64_t worldChecksum();

} // namespace ks
