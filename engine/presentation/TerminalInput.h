#pragma once

#include "engine/presentation/GamepadWatch.h"
#include "engine/presentation/InputSource.h"
#include "engine/presentation/PlatformTerminalInput.h"
#include "engine/presentation/TerminalKeyHold.h"
#include "engine/presentation/TerminalKeyParser.h"

#include <array>
#include <vector>

namespace ks {

class TerminalScreen;

/// The keyboard and mouse of the terminal the display draws in, turned into
/// the engine's events as the window's are: per step the presses, then the
/// releases, then the gamepads' changes, then a "held" event for every key,
/// button and gamepad control held. Keys count as
/// held from their press to their release where the terminal reports
/// releases (see TerminalKeyParser), else as TerminalKeyHold tells.
class TerminalInput : public InputSource {
public:
    /// Reads the terminal of the screen, which must outlive it, with the hold
    /// times in milliseconds (see TerminalKeyHold).
    TerminalInput(const TerminalScreen& screen, int hold, int repeat_hold);

    /// Reads what the terminal reported and hands it on; positions are cells
    /// of the screen's grid. While the terminal is too small for the grid,
    /// nothing is handed on. When the program was asked to end (SIGINT,
    /// SIGTERM or SIGHUP), a close request is handed on instead.
    void read(InputSink& sink) override;
    /// While a recording plays: reads what the terminal reported and hands
    /// on only the keys pressed (Ctrl-C still ends the program).
    void drain(InputSink& sink) override;
    bool reportsKeyReleases() const override;
    void useGamepads(std::unique_ptr<GamepadDevices> devices) override;

private:
    // Reads what the terminal reported into m_items.
    void readItems();
    void deliverKey(InputSink& sink, const platform::TerminalInputItem& item, std::uint64_t now);
    void deliverItem(InputSink& sink, const platform::TerminalInputItem& item, std::uint64_t now);
    void deliverHeld(InputSink& sink, std::uint64_t now);

    const TerminalScreen& m_screen;

    TerminalKeyHold m_keys;
    TerminalKeyParser m_parser;
    std::vector<platform::TerminalInputItem> m_items;
    std::vector<Key> m_released;
    // Mouse buttons down, by engine button number, and the pointer's cell.
    std::array<bool, 3> m_buttons{};
    int m_pointer_column = 0;
    int m_pointer_row = 0;
    // A terminal has no focus to lose: the pads are read whenever the
    // terminal is.
    GamepadWatch m_gamepads;
};

} // namespace ks
