/*
 * Keeps a list of held keys in press order, each with the time its hold runs out. Arrivals and
 * repeats move that time, and expire() or release() takes the key off the list.
 */
#include "engine/presentation/TerminalKeyHold.h"

#include <algorithm>
#include <limits>

namespace ks {

TerminalKeyHold::TerminalKeyHold(int hold, int repeat_hold) : m_hold(hold), m_repeat_hold(repeat_hold) {}

bool TerminalKeyHold::arrive(Key key, std::uint64_t now) {
    auto found = std::find_if(m_held.begin(), m_held.end(), [key](const HeldKey& held) { return held.key == key; });
    if (found != m_held.end()) {
        // With hold 500 and repeat hold 100, a press at 1000 lasts until 1500; a repeat at 1490
        // moves that to 1590.
        found->until = now + static_cast<std::uint64_t>(m_repeat_hold);
        return false;
    }
    m_held.push_back({key, now + static_cast<std::uint64_t>(m_hold)});
    return true;
}

bool TerminalKeyHold::holdUntilReleased(Key key) {
    // The largest time there is, so expire() leaves the key to release().
    constexpr std::uint64_t FOREVER = std::numeric_limits<std::uint64_t>::max();
    auto found = std::find_if(m_held.begin(), m_held.end(), [key](const HeldKey& held) { return held.key == key; });
    if (found != m_held.end()) {
        found->until = FOREVER;
        return false;
    }
    m_held.push_back({key, FOREVER});
    return true;
}

bool TerminalKeyHold::release(Key key) {
    return std::erase_if(m_held, [key](const HeldKey& held) { return held.key == key; }) > 0;
}

void TerminalKeyHold::expire(std::uint64_t now, std::vector<Key>& released) {
    // Keys are reported before they are erased, by the same test; a hold ending exactly now has
    // run out.
    for (const HeldKey& held : m_held)
        if (held.until <= now)
            released.push_back(held.key);
    std::erase_if(m_held, [now](const HeldKey& held) { return held.until <= now; });
}

std::vector<Key> TerminalKeyHold::held() const {
    std::vector<Key> keys;
    keys.reserve(m_held.size());
    for (const HeldKey& held : m_held)
        keys.push_back(held.key);
    return keys;
}

} // namespace ks
