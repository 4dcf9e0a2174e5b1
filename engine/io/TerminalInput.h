#pragma once

#include "engine/io/PlatformTerminalInput.h"
#include "engine/io/TerminalKeyHold.h"
#include "engine/io/TerminalKeyParser.h"

#include <array>
#include <vector>

namespace ks {

class InputManager;
class TerminalScreen;

/// The keyboard and mouse of the terminal the display draws in, turned into
/// the engine's events as the window's are: per step the presses, then the
/// releases, then a "held" event for every key and button held. Keys count as
/// held from their press to their release where the terminal reports
/// releases (see TerminalKeyParser), else as TerminalKeyHold tells.
class TerminalInput {
public:
    /// The hold times in milliseconds (see TerminalKeyHold).
    TerminalInput(int hold, int repeat_hold);

    /// Reads what the terminal reported and hands it to the game through the
    /// input manager; positions are cells of the screen's grid. While the
    /// terminal is too small for the grid, the game is handed nothing. False
    /// when the program was asked to end (SIGINT, SIGTERM or SIGHUP).
    bool deliverInput(const InputManager& input, const TerminalScreen& screen);

private:
    // Reads what the terminal reported into m_items.
    void read(const TerminalScreen& screen);
    void deliverKey(const InputManager& input, const platform::TerminalInputItem& item, std::uint64_t now);
    void deliverItem(const InputManager& input, const platform::TerminalInputItem& item, const TerminalScreen& screen,
                     std::uint64_t now);
    void deliverHeld(const InputManager& input, std::uint64_t now);

    TerminalKeyHold m_keys;
    TerminalKeyParser m_parser;
    std::vector<platform::TerminalInputItem> m_items;
    std::vector<Key> m_released;
    // Mouse buttons down, by engine button number, and the pointer's cell.
    std::array<bool, 3> m_buttons{};
    int m_pointer_column = 0;
    int m_pointer_row = 0;
};

} // namespace ks
