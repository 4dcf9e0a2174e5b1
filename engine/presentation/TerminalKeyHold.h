#pragma once

#include "engine/core/InputCodes.h"

#include <cstdint>
#include <vector>

namespace ks {

/// Which keys count as held in a terminal that reports presses but not
/// releases. A key is held from its press until its auto-repeat stops: the
/// terminal sends it again and again while it is down, first after the
/// keyboard's repeat delay and then every few tens of milliseconds. So a
/// key is let go when it has not come again for the hold time after its
/// press, or for the (shorter) repeat hold time after one of its repeats.
class TerminalKeyHold {
public:
    /// The hold times in milliseconds.
    TerminalKeyHold(int hold, int repeat_hold);

    /// A key came at the given time (milliseconds); true when it is a new
    /// press, false when it repeats a key that is held.
    bool arrive(Key key, std::uint64_t now);
    /// For a terminal that reports releases: the key went down and stays
    /// held until release; true when it was not held already.
    bool holdUntilReleased(Key key);
    /// Lets go of the key; true when it was held.
    bool release(Key key);
    /// Lets go of the keys whose hold ran out by the given time, appending
    /// them to released in the order they were pressed.
    void expire(std::uint64_t now, std::vector<Key>& released);

    /// The keys held, in the order they were pressed.
    std::vector<Key> held() const;

private:
    struct HeldKey {
        Key key;
        std::uint64_t until;
    };

    int m_hold;
    int m_repeat_hold;
    std::vector<HeldKey> m_held;
};

} // namespace ks
