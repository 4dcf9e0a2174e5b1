/*
 * Empties the page's event queue and turns it into calls on an InputSink. read and drain both pass
 * each event through take, which keeps the held keys, held buttons, pointer and focus up to date,
 * but only read has take report them. Once the queue is empty, read reports a changed focus and
 * then, while the page has the focus, what is still held. KEY_NAMES and BUTTONS are looked up by
 * position, so their order must match the numbers the page queues.
 */
#include "engine/presentation/WebInput.h"

#include "engine/presentation/WebPageCalls.h"

namespace ks {

namespace {

// What the page queues: the kind, then its three values.
enum PageEvent { KEY_DOWN_EVENT = 0, KEY_UP_EVENT, POINTER_MOVE, BUTTON_DOWN, BUTTON_UP, FOCUS_CHANGE };

// The browser's name of each of the engine's keys, in the engine's order.
const char* const KEY_NAMES[] = {
    "Space",     "Enter",     "Escape",      "Tab",          "ArrowLeft", "ArrowRight",
    "ArrowUp",   "ArrowDown", "Pause",       "Minus",        "NumpadAdd", "Backquote",
    "Period",    "Comma",     "Slash",       "Equal",        "Backslash", "NumpadMultiply",
    "Quote",     "Semicolon", "ControlLeft", "ControlRight", "ShiftLeft", "ShiftRight",
    "F1",        "F2",        "F3",          "F4",           "F5",        "F6",
    "F7",        "F8",        "F9",          "F10",          "F11",       "F12",
    "KeyA",      "KeyB",      "KeyC",        "KeyD",         "KeyE",      "KeyF",
    "KeyG",      "KeyH",      "KeyI",        "KeyJ",         "KeyK",      "KeyL",
    "KeyM",      "KeyN",      "KeyO",        "KeyP",         "KeyQ",      "KeyR",
    "KeyS",      "KeyT",      "KeyU",        "KeyV",         "KeyW",      "KeyX",
    "KeyY",      "KeyZ",      "Digit1",      "Digit2",       "Digit3",    "Digit4",
    "Digit5",    "Digit6",    "Digit7",      "Digit8",       "Digit9",    "Digit0",
    "Backspace",
};

// The keys whose being held is reported every step, in the window's order.
// F11 and F12 are left out, as there: they only give press and release.
constexpr Key HELD_KEYS[] = {
    Key::UPARROW,     Key::DOWNARROW,
    Key::LEFTARROW,   Key::RIGHTARROW,
    Key::SPACE,       Key::RETURN,
    Key::TAB,         Key::ESCAPE,
    Key::PAUSE,       Key::MINUS,
    Key::PLUS,        Key::TILDE,
    Key::PERIOD,      Key::COMMA,
    Key::SLASH,       Key::EQUAL,
    Key::BACKSLASH,   Key::MULTIPLY,
    Key::QUOTE,       Key::SEMICOLON,
    Key::LEFTCONTROL, Key::RIGHTCONTROL,
    Key::LEFTSHIFT,   Key::RIGHTSHIFT,
    Key::F1,          Key::F2,
    Key::F3,          Key::F4,
    Key::F5,          Key::F6,
    Key::F7,          Key::F8,
    Key::F9,          Key::F10,
    Key::A,           Key::B,
    Key::C,           Key::D,
    Key::E,           Key::F,
    Key::G,           Key::H,
    Key::I,           Key::J,
    Key::K,           Key::L,
    Key::M,           Key::N,
    Key::O,           Key::P,
    Key::Q,           Key::R,
    Key::S,           Key::T,
    Key::U,           Key::V,
    Key::W,           Key::X,
    Key::Y,           Key::Z,
    Key::NUM1,        Key::NUM2,
    Key::NUM3,        Key::NUM4,
    Key::NUM5,        Key::NUM6,
    Key::NUM7,        Key::NUM8,
    Key::NUM9,        Key::NUM0,
    Key::BACKSPACE,
};

// The page's button numbers: left, middle, right; held ones are reported
// left, right, middle, as in the window.
const MouseButton BUTTONS[] = {MouseButton::LEFT, MouseButton::MIDDLE, MouseButton::RIGHT};

} // namespace

WebInput::WebInput(float cellWidth, float cellHeight) : m_cell_width(cellWidth), m_cell_height(cellHeight) {
    // The page answers with positions in this table, and take casts them straight to Key. The
    // check catches a missing name but not two swapped ones. KEY_COUNT ends at Key::BACKSPACE, so
    // a Key placed after it would fall outside the table and m_held_keys.
    static_assert(sizeof KEY_NAMES / sizeof KEY_NAMES[0] == KEY_COUNT, "a name for every key");
    ks_web_input_listen(KEY_NAMES, KEY_COUNT);
}

void WebInput::releaseEverything() {
    m_held_keys.fill(false);
    m_held_buttons.fill(false);
}

void WebInput::take(const float* event, InputSink& sink, bool deliver) {
    const int kind = static_cast<int>(event[0]);
    const int code = static_cast<int>(event[1]);
    if (kind == KEY_DOWN_EVENT || kind == KEY_UP_EVENT) {
        // The code becomes an array index, so one out of range is dropped before it is used.
        if (code < 0 || code >= KEY_COUNT)
            return;
        m_held_keys[static_cast<std::size_t>(code)] = kind == KEY_DOWN_EVENT;
        if (deliver)
            sink.key(static_cast<Key>(code), kind == KEY_DOWN_EVENT ? KEY_PRESSED : KEY_RELEASED);
        return;
    }
    if (kind == FOCUS_CHANGE) {
        m_has_focus = code != 0;
        // The releases will not arrive while the page is away, so without this a key held at that
        // moment would be reported as down after the focus returns.
        if (!m_has_focus)
            releaseEverything();
        return;
    }
    // Pixels become cells with the fraction kept: with cells of 16 x 24, pixel (40, 36) is (2.5,
    // 1.5). Button events move the pointer too, even when their button is not one of the three
    // known here.
    m_pointer = Vector(event[2] / m_cell_width, event[3] / m_cell_height);
    const bool button = code >= 0 && code < BUTTON_COUNT;
    if (kind == BUTTON_DOWN && button) {
        m_held_buttons[static_cast<std::size_t>(code)] = true;
        if (deliver)
            sink.mouse(CLICKED, BUTTONS[code], m_pointer);
    } else if (kind == BUTTON_UP && button) {
        // A release gives the sink no call of its own; it only ends the PRESSED reports that read
        // makes each time.
        m_held_buttons[static_cast<std::size_t>(code)] = false;
    } else if (kind == POINTER_MOVE && deliver) {
        sink.mouse(MOVED, MouseButton::UNDEFINED_MOUSE_BUTTON, m_pointer);
    }
}

void WebInput::read(InputSink& sink) {
    // Remembered before the queue is read, so a focus lost and regained within one read makes no
    // focus call, though the loss has still let go of everything held.
    const bool had_focus = m_has_focus;
    float event[4];
    while (ks_web_input_next(event) != 0)
        take(event, sink, true);
    // Only where the focus ended up counts, as in the window.
    if (m_has_focus != had_focus)
        sink.focus(m_has_focus);
    if (!m_has_focus)
        return;
    for (int button : {0, 2, 1})
        if (m_held_buttons[static_cast<std::size_t>(button)])
            sink.mouse(PRESSED, BUTTONS[button], m_pointer);
    // This looks at the state after all events. A key pressed in this read and still down gives
    // KEY_PRESSED and then KEY_DOWN; one pressed and released within it gives no KEY_DOWN.
    for (Key key : HELD_KEYS)
        if (m_held_keys[static_cast<std::size_t>(key)])
            sink.key(key, KEY_DOWN);
}

// Events are swallowed but still tracked, so a key pressed here and not released is reported as
// down by the next read that has the focus.
void WebInput::drain(InputSink& sink) {
    float event[4];
    while (ks_web_input_next(event) != 0)
        take(event, sink, false);
}

} // namespace ks
