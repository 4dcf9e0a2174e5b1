#include "engine/presentation/TerminalKeyParser.h"

#include "engine/core/InputCodes.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace ks {

namespace {

using Item = platform::TerminalInputItem;

constexpr int ESCAPE_BYTE = 27;
// A sequence longer than this is no key report; it is dropped.
constexpr std::size_t MAX_PARAMETERS = 64;

// Keys by their code: characters by their own, and the protocol's codes for
// the modifier keys.
constexpr std::array<std::pair<int, Key>, 25> CODE_KEYS = {{
    {32, Key::SPACE},          {13, Key::RETURN},          {27, Key::ESCAPE},       {9, Key::TAB},
    {127, Key::BACKSPACE},     {8, Key::BACKSPACE},        {'-', Key::MINUS},       {'+', Key::PLUS},
    {'`', Key::TILDE},         {'.', Key::PERIOD},         {',', Key::COMMA},       {'/', Key::SLASH},
    {'=', Key::EQUAL},         {'\\', Key::BACKSLASH},     {'*', Key::MULTIPLY},    {'\'', Key::QUOTE},
    {';', Key::SEMICOLON},     {'0', Key::NUM0},           {57441, Key::LEFTSHIFT}, {57447, Key::RIGHTSHIFT},
    {57442, Key::LEFTCONTROL}, {57448, Key::RIGHTCONTROL}, {57399, Key::NUM0},      {57414, Key::RETURN},
    {57412, Key::MULTIPLY},
}};

// Keys whose sequence ends in a letter: the arrows and F1, F2 and F4.
constexpr std::array<std::pair<char, Key>, 7> LETTER_KEYS = {{
    {'A', Key::UPARROW},
    {'B', Key::DOWNARROW},
    {'C', Key::RIGHTARROW},
    {'D', Key::LEFTARROW},
    {'P', Key::F1},
    {'Q', Key::F2},
    {'S', Key::F4},
}};

// Keys whose sequence ends in "~", by their number.
constexpr std::array<std::pair<int, Key>, 9> TILDE_KEYS = {{
    {13, Key::F3},
    {15, Key::F5},
    {17, Key::F6},
    {18, Key::F7},
    {19, Key::F8},
    {20, Key::F9},
    {21, Key::F10},
    {23, Key::F11},
    {24, Key::F12},
}};

// The parameter fields of a sequence: "a;b:c;d" gives {"a", "b:c", "d"}.
std::vector<std::string> fields(const std::string& parameters) {
    std::vector<std::string> result(1);
    for (char c : parameters) {
        if (c == ';')
            result.emplace_back();
        else
            result.back() += c;
    }
    return result;
}

// The leading number of a field (up to a ":"); fallback when there is none.
int leadingNumber(const std::string& field, int fallback) {
    if (field.empty() || field[0] < '0' || field[0] > '9')
        return fallback;
    return std::atoi(field.c_str());
}

// The event of a modifiers field "mods:event": 1 down, 2 repeat, 3 up; a
// field without an event is a key going down.
Item::KeyEvent eventOf(const std::string& modifiers) {
    const std::size_t colon = modifiers.find(':');
    const int event = colon == std::string::npos ? 1 : std::atoi(modifiers.c_str() + colon + 1);
    if (event == 2)
        return Item::REPEAT;
    if (event == 3)
        return Item::UP;
    return Item::DOWN;
}

// Whether a modifiers field "mods:event" has Ctrl: mods is 1 plus the bits
// of the modifiers held, Ctrl's being 4.
bool isControl(const std::string& modifiers) { return ((leadingNumber(modifiers, 1) - 1) & 4) != 0; }

} // namespace

int engineKeyForKeyCode(int code) {
    if (code >= 'a' && code <= 'z')
        return static_cast<int>(Key::A) + code - 'a';
    if (code >= 'A' && code <= 'Z')
        return static_cast<int>(Key::A) + code - 'A';
    if (code >= '1' && code <= '9')
        return static_cast<int>(Key::NUM1) + code - '1';
    for (const auto& [key_code, key] : CODE_KEYS)
        if (code == key_code)
            return static_cast<int>(key);
    return -1;
}

void TerminalKeyParser::feed(int byte, std::vector<Item>& items) {
    switch (m_state) {
    case State::TEXT:
        if (byte == ESCAPE_BYTE) {
            m_state = State::ESCAPE;
        } else if (const int key = engineKeyForKeyCode(byte); key >= 0) {
            Item item;
            item.key = key;
            items.push_back(item);
        }
        return;
    case State::ESCAPE:
        if (byte == '[') {
            m_state = State::SEQUENCE;
            m_parameters.clear();
            return;
        }
        // Not a sequence: the byte stands for itself.
        m_state = State::TEXT;
        feed(byte, items);
        return;
    case State::SEQUENCE:
        if (byte >= 0x40 && byte <= 0x7E) {
            m_state = State::TEXT;
            finishSequence(static_cast<char>(byte), items);
        } else if (m_parameters.size() < MAX_PARAMETERS) {
            m_parameters += static_cast<char>(byte);
        } else {
            m_state = State::SKIP;
        }
        return;
    case State::SKIP:
        if (byte >= 0x40 && byte <= 0x7E)
            m_state = State::TEXT;
        return;
    }
}

void TerminalKeyParser::finishSequence(char final_byte, std::vector<Item>& items) {
    if (!m_parameters.empty() && m_parameters[0] == '<') {
        addMouse(final_byte, items);
        return;
    }
    // The answer to a query, or any other private sequence, is no key.
    if (!m_parameters.empty() && (m_parameters[0] == '?' || m_parameters[0] == '>'))
        return;
    const std::vector<std::string> parameters = fields(m_parameters);
    const std::string modifiers = parameters.size() > 1 ? parameters[1] : "";
    if (final_byte == 'u') {
        const int code = leadingNumber(parameters[0], -1);
        if (code == 'c' && isControl(modifiers) && eventOf(modifiers) == Item::DOWN) {
            Item item;
            item.kind = Item::INTERRUPT;
            items.push_back(item);
            return;
        }
        addKey(engineKeyForKeyCode(code), modifiers, items);
        return;
    }
    if (final_byte == '~') {
        const int number = leadingNumber(parameters[0], -1);
        for (const auto& [key_number, key] : TILDE_KEYS)
            if (number == key_number)
                addKey(static_cast<int>(key), modifiers, items);
        return;
    }
    for (const auto& [letter, key] : LETTER_KEYS)
        if (final_byte == letter)
            addKey(static_cast<int>(key), modifiers, items);
}

void TerminalKeyParser::addKey(int key, const std::string& modifiers, std::vector<Item>& items) const {
    if (key < 0)
        return;
    Item item;
    item.key = key;
    item.key_event = eventOf(modifiers);
    items.push_back(item);
}

void TerminalKeyParser::addMouse(char final_byte, std::vector<Item>& items) const {
    // "<button;column;row" with M for a press or motion, m for a release;
    // columns and rows count from 1.
    const std::vector<std::string> parameters = fields(m_parameters.substr(1));
    if (parameters.size() != 3 || (final_byte != 'M' && final_byte != 'm'))
        return;
    const int code = leadingNumber(parameters[0], -1);
    Item item;
    item.column = leadingNumber(parameters[1], 1) - 1;
    item.row = leadingNumber(parameters[2], 1) - 1;
    if (code < 0 || code >= 64)
        return; // wheels and extra buttons
    // The protocol numbers left, middle, right; the engine left, right, middle.
    constexpr std::array<int, 4> ENGINE_BUTTONS = {0, 2, 1, -1};
    const int button = ENGINE_BUTTONS[static_cast<std::size_t>(code & 3)];
    if (code & 32) {
        item.kind = Item::POINTER_MOVED;
    } else {
        if (button < 0)
            return;
        item.kind = final_byte == 'M' ? Item::BUTTON_DOWN : Item::BUTTON_UP;
        item.button = button;
    }
    items.push_back(item);
}

} // namespace ks
