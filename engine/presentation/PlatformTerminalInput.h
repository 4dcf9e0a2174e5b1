#pragma once

#include <vector>

namespace ks::platform {

/// One thing a terminal reported: a key (as the engine's key number), a
/// mouse button going down or up, or the pointer moving, at a cell of the
/// terminal counted from its top-left corner.
struct TerminalInputItem {
    /// INTERRUPT: Ctrl-C, where the terminal reports it as a key instead of
    /// sending the interrupt signal.
    enum Kind { KEY, BUTTON_DOWN, BUTTON_UP, POINTER_MOVED, INTERRUPT };
    /// What happened to a key: a press alone (all that most terminals tell),
    /// or, with the keyboard enhancement, its going down, repeat or release.
    enum KeyEvent { PRESS_ONLY, DOWN, REPEAT, UP };
    Kind kind = KEY; ///< What happened.
    int key = -1;    ///< The key, for KEY; -1 otherwise.
    /// 0 left, 1 right, 2 middle, as the engine numbers mouse buttons.
    int button = -1;
    int column = 0;                  ///< The pointer's column, for mouse items.
    int row = 0;                     ///< The pointer's row, for mouse items.
    KeyEvent key_event = PRESS_ONLY; ///< What happened to the key, for KEY.
};

/// Appends what the terminal taken over by the display has reported since the
/// last call, in order, without waiting. Keys the engine does not know are
/// left out; so are size changes, which the display follows by itself.
void readTerminalInput(std::vector<TerminalInputItem>& items);
/// The next byte the terminal sent, undecoded, or -1 when none is waiting:
/// for a terminal whose keys come as the keyboard enhancement's sequences.
int readTerminalByte();

} // namespace ks::platform
