/*
 * Turns controls into the names that settings files hold, and back again. The name tables follow
 * the order of the enum values, so an index found in a table casts straight to a key, mouse button
 * or axis, and a control's code indexes the same table for its name. listFromText cuts its text at
 * the bars and hands each piece to fromName; listToText joins what getName gives. Reading folds
 * case first, and a piece that names nothing comes back with device NONE, which fails the whole
 * list.
 */
#include "engine/core/Control.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ks {

namespace {

// The keys' names, in the order of their ks::Key values from SPACE (0) on.
// clang-format off
constexpr std::array<const char*, 73> KEY_NAMES = {
    "SPACE", "RETURN", "ESCAPE", "TAB", "LEFTARROW", "RIGHTARROW", "UPARROW", "DOWNARROW", "PAUSE", "MINUS",
    "PLUS", "TILDE", "PERIOD", "COMMA", "SLASH", "EQUAL", "BACKSLASH", "MULTIPLY", "QUOTE", "SEMICOLON",
    "LEFTCONTROL", "RIGHTCONTROL", "LEFTSHIFT", "RIGHTSHIFT",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "NUM1", "NUM2", "NUM3", "NUM4", "NUM5", "NUM6", "NUM7", "NUM8", "NUM9", "NUM0", "BACKSPACE",
};
// clang-format on
static_assert(KEY_NAMES.size() == static_cast<std::size_t>(Key::BACKSPACE) + 1, "a name for every key");

// The mouse buttons' names, by their ks::MouseButton values.
constexpr std::array<const char*, 3> MOUSE_NAMES = {"MOUSE_LEFT", "MOUSE_RIGHT", "MOUSE_MIDDLE"};

// The axes' names after "PAD_", by their ks::GamepadAxis values.
constexpr std::array<const char*, GAMEPAD_AXIS_COUNT> AXIS_NAMES = {"X", "Y", "Z", "R", "U", "V", "POVX", "POVY"};

const std::string BUTTON_PREFIX = "PAD_BUTTON";
const std::string AXIS_PREFIX = "PAD_";
const char* const NO_CONTROL = "NONE";

std::string upperCase(std::string text) {
    // The lambda takes an unsigned char because toupper is undefined for the negative values a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The index of name in names, or -1.
template <std::size_t N>
int indexOf(const std::array<const char*, N>& names, const std::string& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<int>(i);
    return -1;
}

// The button number that follows the prefix: one or two digits, no sign and
// no leading zero; -1 for anything else.
int buttonNumber(const std::string& digits) {
    if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), ::isdigit) ||
        (digits.size() == 2 && digits[0] == '0'))
        return -1;
    // At most two digits get here, so stoi cannot throw: "31" gives 31, while "32" is past the
    // last button and gives -1.
    const int button = std::stoi(digits);
    return button < GAMEPAD_BUTTON_COUNT ? button : -1;
}

} // namespace

Control Control::gamepadButton(int button) { return Control(GAMEPAD_BUTTON, button, 0); }

// Only the sign of direction is kept, with 0 counting as 1, so that operator== matches equal
// pushes.
Control Control::gamepadAxis(GamepadAxis axis, int direction) {
    return Control(GAMEPAD_AXIS, static_cast<int>(axis), direction < 0 ? -1 : 1);
}

Control Control::fromName(const std::string& name) {
    const std::string upper = upperCase(name);
    if (const int key = indexOf(KEY_NAMES, upper); key >= 0)
        return Control(static_cast<Key>(key));
    if (const int button = indexOf(MOUSE_NAMES, upper); button >= 0)
        return Control(static_cast<MouseButton>(button));
    // Buttons come before axes because their names also start with the axis prefix; a bad number
    // ends the search here.
    if (upper.starts_with(BUTTON_PREFIX)) {
        const int button = buttonNumber(upper.substr(BUTTON_PREFIX.size()));
        return button >= 0 ? gamepadButton(button) : Control();
    }
    // At least one character must stand between prefix and sign, which also keeps the length below
    // from wrapping round. PAD_POVX- has 9 characters, so 9 - 4 - 1 = 4 of them, POVX, are looked
    // up.
    if (upper.starts_with(AXIS_PREFIX) && upper.size() > AXIS_PREFIX.size() + 1) {
        const char sign = upper.back();
        const int axis = indexOf(AXIS_NAMES, upper.substr(AXIS_PREFIX.size(), upper.size() - AXIS_PREFIX.size() - 1));
        if (axis >= 0 && (sign == '-' || sign == '+'))
            return gamepadAxis(static_cast<GamepadAxis>(axis), sign == '-' ? -1 : 1);
    }
    return Control();
}

std::string Control::getName() const {
    // A code outside its table, such as the -1 of UNDEFINED_KEY, breaks out of the switch and
    // reads as NONE.
    switch (m_device) {
    case KEY:
        if (m_code >= 0 && m_code < static_cast<int>(KEY_NAMES.size()))
            return KEY_NAMES[m_code];
        break;
    case MOUSE_BUTTON:
        if (m_code >= 0 && m_code < static_cast<int>(MOUSE_NAMES.size()))
            return MOUSE_NAMES[m_code];
        break;
    case GAMEPAD_BUTTON: return BUTTON_PREFIX + std::to_string(m_code);
    case GAMEPAD_AXIS:
        if (m_code >= 0 && m_code < GAMEPAD_AXIS_COUNT)
            return AXIS_PREFIX + AXIS_NAMES[m_code] + (m_direction < 0 ? "-" : "+");
        break;
    case NONE: break;
    }
    return NO_CONTROL;
}

bool Control::listFromText(const std::string& text, std::vector<Control>& controls, std::string& unknown) {
    std::vector<Control> read;
    if (upperCase(text) != NO_CONTROL) {
        std::size_t start = 0;
        // The test is <= so that an empty piece after a final bar is still read and refused: "Z|"
        // fails with unknown empty. After the last piece, bar is the text's length and start
        // passes it, ending the loop.
        while (start <= text.size()) {
            const std::size_t bar = std::min(text.find('|', start), text.size());
            const std::string name = text.substr(start, bar - start);
            const Control control = fromName(name);
            if (control.getDevice() == NONE) {
                unknown = name;
                return false;
            }
            read.push_back(control);
            start = bar + 1;
        }
    }
    // Reached only when every name was known; for NONE, read is still empty and clears the
    // caller's list.
    controls = std::move(read);
    return true;
}

std::string Control::listToText(const std::vector<Control>& controls) {
    if (controls.empty())
        return NO_CONTROL;
    std::string text;
    for (const Control& control : controls) {
        if (!text.empty())
            text += '|';
        text += control.getName();
    }
    return text;
}

} // namespace ks
