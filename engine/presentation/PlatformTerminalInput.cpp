/*
 * Turns what curses has waiting for the program into the engine's own input items.
 * readTerminalInput drains the queue, sending mouse reports through addMouse and other codes
 * through toEngineKey, and appends the results in arrival order. readTerminalByte takes a single
 * code from the same queue without translating it, so whatever one of the two has read is gone for
 * the other.
 */
#include "engine/presentation/PlatformTerminalInput.h"

#include "engine/core/InputCodes.h"

#include <array>
#include <utility>

#define NCURSES_NOMACROS
#include <ncursesw/curses.h>

namespace ks::platform {

namespace {

// Control keys and punctuation, as the terminal sends them.
constexpr std::array<std::pair<int, Key>, 22> CHARACTER_KEYS = {{
    {' ', Key::SPACE},        {'\r', Key::RETURN},
    {'\n', Key::RETURN},      {27, Key::ESCAPE},
    {'\t', Key::TAB},         {127, Key::BACKSPACE},
    {8, Key::BACKSPACE},      {'-', Key::MINUS},
    {'+', Key::PLUS},         {'`', Key::TILDE},
    {'~', Key::TILDE},        {'.', Key::PERIOD},
    {',', Key::COMMA},        {'/', Key::SLASH},
    {'=', Key::EQUAL},        {'\\', Key::BACKSLASH},
    {'*', Key::MULTIPLY},     {'\'', Key::QUOTE},
    {';', Key::SEMICOLON},    {'0', Key::NUM0},
    {KEY_ENTER, Key::RETURN}, {KEY_BACKSPACE, Key::BACKSPACE},
}};

// The arrows, plain or with Shift.
constexpr std::array<std::pair<int, Key>, 8> ARROW_KEYS = {{
    {KEY_LEFT, Key::LEFTARROW},
    {KEY_RIGHT, Key::RIGHTARROW},
    {KEY_UP, Key::UPARROW},
    {KEY_DOWN, Key::DOWNARROW},
    {KEY_SLEFT, Key::LEFTARROW},
    {KEY_SRIGHT, Key::RIGHTARROW},
    {KEY_SR, Key::UPARROW},
    {KEY_SF, Key::DOWNARROW},
}};

// The engine key for a code the curses library read; UNDEFINED_KEY for
// those the engine does not know.
Key toEngineKey(int code) {
    // Letters, the digits 1 to 9 and F1 to F12 are offsets from the first key of their run, so Key
    // must number each run without gaps: 'c' gives Key::A + 2. Both cases of a letter give the
    // same key.
    if (code >= 'a' && code <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + code - 'a');
    if (code >= 'A' && code <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + code - 'A');
    if (code >= '1' && code <= '9')
        return static_cast<Key>(static_cast<int>(Key::NUM1) + code - '1');
    if (code >= KEY_F(1) && code <= KEY_F(12))
        return static_cast<Key>(static_cast<int>(Key::F1) + code - KEY_F(1));
    for (const auto& [terminal_code, key] : CHARACTER_KEYS)
        if (code == terminal_code)
            return key;
    for (const auto& [terminal_code, key] : ARROW_KEYS)
        if (code == terminal_code)
            return key;
    return Key::UNDEFINED_KEY;
}

// The button changes and movement of one mouse report.
void addMouse(const MEVENT& mouse, std::vector<TerminalInputItem>& items) {
    // Rows stand in the engine's order of left, right, middle, while curses numbers the right
    // button 3 and the middle one 2. A click reported as one event is in both masks, so it yields
    // a down followed by an up.
    constexpr std::array<std::pair<mmask_t, mmask_t>, 3> BUTTONS = {{
        {BUTTON1_PRESSED | BUTTON1_CLICKED, BUTTON1_RELEASED | BUTTON1_CLICKED},
        {BUTTON3_PRESSED | BUTTON3_CLICKED, BUTTON3_RELEASED | BUTTON3_CLICKED},
        {BUTTON2_PRESSED | BUTTON2_CLICKED, BUTTON2_RELEASED | BUTTON2_CLICKED},
    }};
    bool buttonChanged = false;
    for (int button = 0; button < static_cast<int>(BUTTONS.size()); button++) {
        const auto& [down, up] = BUTTONS[static_cast<std::size_t>(button)];
        if (mouse.bstate & down)
            items.push_back({TerminalInputItem::BUTTON_DOWN, -1, button, mouse.x, mouse.y});
        if (mouse.bstate & up)
            items.push_back({TerminalInputItem::BUTTON_UP, -1, button, mouse.x, mouse.y});
        buttonChanged = buttonChanged || (mouse.bstate & (down | up)) != 0;
    }
    if (!buttonChanged)
        items.push_back({TerminalInputItem::POINTER_MOVED, -1, -1, mouse.x, mouse.y});
}

} // namespace

void readTerminalInput(std::vector<TerminalInputItem>& items) {
    if (stdscr == nullptr)
        return;
    // ERR ends the loop once nothing is waiting, which needs a window set not to wait for input;
    // otherwise wgetch would block here.
    for (int code = wgetch(stdscr); code != ERR; code = wgetch(stdscr)) {
        if (code == KEY_MOUSE) {
            MEVENT mouse{};
            // KEY_MOUSE only announces a report; getmouse takes it off curses' own mouse queue.
            if (getmouse(&mouse) == OK)
                addMouse(mouse, items);
            continue;
        }
        const Key key = toEngineKey(code);
        if (key != Key::UNDEFINED_KEY)
            items.push_back({TerminalInputItem::KEY, static_cast<int>(key), -1, 0, 0});
    }
}

int readTerminalByte() {
    if (stdscr == nullptr)
        return -1;
    const int code = wgetch(stdscr);
    return code == ERR ? -1 : code;
}

} // namespace ks::platform
