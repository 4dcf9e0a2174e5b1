#pragma once

#include "engine/core/Control.h"

#include <string>
#include <vector>

namespace ks {

/// One thing the input manager handed the game in a step: a keyboard event
/// (its action and key), a mouse event (action, button, position in spaces),
/// the window gaining (action 1) or losing (0) the focus, a gamepad event
/// (action, pad, control), or the window's close request. Actions, keys and
/// buttons are kept as the engine's enumeration values.
struct RecordedInput {
    /// What was handed over, each as the letter that starts its file line.
    enum Kind : char { KEYBOARD = 'k', MOUSE = 'm', FOCUS = 'w', GAMEPAD = 'g', CLOSE = 'c' };

    int step = 0;         ///< the step it was handed over in
    Kind kind = KEYBOARD; ///< what it was
    int action = 0;       ///< the keyboard, mouse or gamepad action, or the focus (1 gained, 0 lost)
    int code = 0;         ///< the key, the mouse button, or the gamepad's number
    float x = 0.0f;       ///< the mouse's x, in spaces
    float y = 0.0f;       ///< the mouse's y, in spaces
    Control control;      ///< the gamepad's button or axis direction; none for a connection

    /// Whether every field is equal.
    bool operator==(const RecordedInput&) const = default;
};

/// A fact the game noted at a step, such as its score at the end of a game.
struct RecordedFact {
    int step = 0;      ///< the step it was noted at
    std::string key;   ///< what the fact is, without blanks
    std::string value; ///< its value

    /// Whether every field is equal.
    bool operator==(const RecordedFact&) const = default;
};

/// A recorded session: everything the input manager handed the game, step by
/// step, the state of the random generator when it began, and the facts the
/// game noted. As a file it is text, one item a line:
///
///     KESTRUNE REPLAY
///     format 1
///     engine 4.16
///     random 12345            the generator's state at step 0
///     steps 5400              the number of steps recorded
///     k 12 0 15               step, keyboard action, key
///     m 40 1 0 10.5 7.25      step, mouse action, button, x, y
///     w 60 0                  step, the window's focus lost (0) or gained (1)
///     g 61 2 0 PAD_BUTTON0    step, gamepad action, pad, control ("-" for none)
///     c 99                    step of a close request
///     f 812 score 2500        step, key, value (no blanks in the key)
///     end
///
/// Steps count from 0, the first step of the recording; items are in step
/// order. The last line tells a complete file from a truncated one. Gamepad
/// items came after the first files of format 1 and are part of it: a file
/// without them reads as it always did, and a program older than them
/// refuses a file with them, naming the line.
class InputRecording {
public:
    /// The file format written, and the newest one read.
    static constexpr int FORMAT = 1;

    std::string engine_version;        ///< the version of the engine that recorded it
    unsigned int random_state = 1;     ///< the generator's state at step 0
    int steps = 0;                     ///< the number of steps recorded
    std::vector<RecordedInput> inputs; ///< the inputs, in step order
    std::vector<RecordedFact> facts;   ///< the facts, in step order

    /// The file's text.
    std::string toText() const;
    /// Reads a file's text; false with a one-line reason in error when the
    /// text is empty, foreign, of a newer format, truncated or corrupt.
    bool fromText(const std::string& text, std::string& error);

    /// Writes the file whole or not at all: into a temporary file beside it,
    /// flushed, then renamed over the name. 0, or -1 with the reason.
    int save(const std::string& file_name, std::string& error) const;
    /// Reads a file; 0, or -1 with a one-line reason (missing file included).
    int load(const std::string& file_name, std::string& error);
};

} // namespace ks
