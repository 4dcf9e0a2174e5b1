/*
 * Turns what the terminal reported since the last step into keyboard and mouse events. Each
 * deliverInput call reads the reports into m_items, delivers them in order of arrival, then lets
 * deliverHeld send releases for expired keys and a held event for what is still down. m_keys,
 * m_buttons and the pointer cell carry over from step to step, while m_items and m_released are
 * scratch lists refilled each time.
 */
#include "engine/io/TerminalInput.h"

#include "engine/core/PlatformSignals.h"
#include "engine/core/PlatformTime.h"
#include "engine/io/EventMouse.h"
#include "engine/io/InputManager.h"
#include "engine/presentation/PlatformTerminal.h"
#include "engine/presentation/TerminalScreen.h"

#include <csignal>

namespace ks {

TerminalInput::TerminalInput(int hold, int repeat_hold) : m_keys(hold, repeat_hold) {}

bool TerminalInput::deliverInput(const InputManager& input, const TerminalScreen& screen) {
    // Checked before reading, so that no more input reaches the game once an ending signal has
    // come.
    if (platform::endingSignal() != 0)
        return false;
    read(screen);
    // One time serves the whole step, so all keys in it are judged against the same clock value.
    const std::uint64_t now = platform::monotonicMilliseconds();
    if (screen.isTooSmall()) {
        // The game waits and is told nothing; a key let go meanwhile is not
        // held when it goes on.
        for (const platform::TerminalInputItem& item : m_items)
            if (item.kind == platform::TerminalInputItem::KEY && item.key_event == platform::TerminalInputItem::UP)
                m_keys.release(static_cast<Key>(item.key));
        // Keys that run out here are dropped from m_keys without a KEY_RELEASED event.
        m_released.clear();
        m_keys.expire(now, m_released);
        return true;
    }
    for (const platform::TerminalInputItem& item : m_items)
        deliverItem(input, item, screen, now);
    deliverHeld(input, now);
    return true;
}

void TerminalInput::read(const TerminalScreen& screen) {
    m_items.clear();
    // Terminals that report releases are read byte by byte through m_parser, until a negative
    // value says nothing is waiting. The others use the platform's own reader.
    if (!screen.hasKeyReleases()) {
        platform::readTerminalInput(m_items);
        return;
    }
    for (int byte = platform::readTerminalByte(); byte >= 0; byte = platform::readTerminalByte())
        m_parser.feed(byte, m_items);
}

void TerminalInput::deliverKey(const InputManager& input, const platform::TerminalInputItem& item, std::uint64_t now) {
    using Item = platform::TerminalInputItem;
    const Key key = static_cast<Key>(item.key);
    bool pressed = false;
    switch (item.key_event) {
    // In both press cases m_keys decides whether this is a new press; if not, no KEY_PRESSED is
    // sent.
    case Item::PRESS_ONLY: pressed = m_keys.arrive(key, now); break;
    // A repeat whose key went down unseen (before the start) is a press.
    case Item::DOWN:
    case Item::REPEAT: pressed = m_keys.holdUntilReleased(key); break;
    case Item::UP:
        // A release for a key that was not held gives no event.
        if (m_keys.release(key)) {
            EventKeyboard keyboard;
            keyboard.setKey(key);
            keyboard.setKeyboardAction(KEY_RELEASED);
            input.deliver(keyboard);
        }
        return;
    }
    if (pressed) {
        EventKeyboard keyboard;
        keyboard.setKey(key);
        keyboard.setKeyboardAction(KEY_PRESSED);
        input.deliver(keyboard);
    }
}

void TerminalInput::deliverItem(const InputManager& input, const platform::TerminalInputItem& item,
                                const TerminalScreen& screen, std::uint64_t now) {
    if (item.kind == platform::TerminalInputItem::KEY) {
        deliverKey(input, item, now);
        return;
    }
    if (item.kind == platform::TerminalInputItem::INTERRUPT) {
        // Ctrl-C ends the game as the signal it stands for would.
        std::raise(SIGINT);
        return;
    }
    // Turns terminal cells into grid cells: column 12 with the origin at 10 is 2. Nothing is
    // clamped, so a pointer left of the grid gives a negative column. The cell is kept for the
    // held events in deliverHeld.
    m_pointer_column = item.column - screen.getOriginColumn();
    m_pointer_row = item.row - screen.getOriginRow();
    const Vector position(static_cast<float>(m_pointer_column), static_cast<float>(m_pointer_row));
    EventMouse mouse;
    mouse.setMousePosition(position);
    if (item.kind == platform::TerminalInputItem::POINTER_MOVED) {
        mouse.setMouseAction(MOVED);
        input.deliver(mouse);
        return;
    }
    // The unsigned cast turns a negative number into a huge one, so one comparison leaves only 0
    // to 2.
    const std::size_t button = static_cast<std::size_t>(item.button);
    if (button >= m_buttons.size())
        return;
    m_buttons[button] = item.kind == platform::TerminalInputItem::BUTTON_DOWN;
    // Letting a button go sends no event; it just ends the PRESSED events.
    if (m_buttons[button]) {
        mouse.setMouseAction(CLICKED);
        mouse.setMouseButton(static_cast<MouseButton>(item.button));
        input.deliver(mouse);
    }
}

void TerminalInput::deliverHeld(const InputManager& input, std::uint64_t now) {
    m_released.clear();
    // Expired keys go first, so that a key released here is not reported as KEY_DOWN in the same
    // step.
    m_keys.expire(now, m_released);
    for (Key key : m_released) {
        EventKeyboard keyboard;
        keyboard.setKey(key);
        keyboard.setKeyboardAction(KEY_RELEASED);
        input.deliver(keyboard);
    }
    EventMouse mouse;
    mouse.setMouseAction(PRESSED);
    mouse.setMousePosition(Vector(static_cast<float>(m_pointer_column), static_cast<float>(m_pointer_row)));
    // A button that went down in this step and is still down gets PRESSED right after its CLICKED,
    // at the last known pointer cell even if the mouse did not move.
    for (std::size_t button = 0; button < m_buttons.size(); button++) {
        if (m_buttons[button]) {
            mouse.setMouseButton(static_cast<MouseButton>(button));
            input.deliver(mouse);
        }
    }
    for (Key key : m_keys.held()) {
        EventKeyboard keyboard;
        keyboard.setKey(key);
        keyboard.setKeyboardAction(KEY_DOWN);
        input.deliver(keyboard);
    }
}

} // namespace ks
