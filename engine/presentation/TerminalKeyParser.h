#pragma once

#include "engine/presentation/PlatformTerminalInput.h"

#include <string>
#include <vector>

namespace ks {

/// Reads the bytes a terminal sends once its progressive keyboard enhancement
/// is on (disambiguated keys, event types, all keys as escape codes): every
/// key comes as a control sequence saying whether it went down, repeated or
/// came up, and the mouse as SGR reports. Keys the engine does not know are
/// left out; so are sequences it cannot read. Plain bytes outside sequences
/// are taken as presses, as without the enhancement.
class TerminalKeyParser {
public:
    /// Takes one byte, appending what it completes to items.
    void feed(int byte, std::vector<platform::TerminalInputItem>& items);

private:
    // SKIP passes over the rest of a sequence too long to be a key's.
    enum class State { TEXT, ESCAPE, SEQUENCE, SKIP };

    void finishSequence(char final_byte, std::vector<platform::TerminalInputItem>& items);
    void addKey(int key, const std::string& modifiers, std::vector<platform::TerminalInputItem>& items) const;
    void addMouse(char final_byte, std::vector<platform::TerminalInputItem>& items) const;

    State m_state = State::TEXT;
    // The parameter bytes of the sequence being read.
    std::string m_parameters;
};

/// The engine key for a key code of the enhanced protocol (a character's code
/// or one of the protocol's codes for keys without one); -1 for others.
int engineKeyForKeyCode(int code);

} // namespace ks
