/*
 * Turns what the terminal and the gamepads report into engine events for an InputSink. A read()
 * refills m_items through readItems() and passes each item to deliverItem(), which records held
 * keys in m_keys and the mouse in m_buttons and the pointer fields. deliverHeld() then reports
 * from that state, so it has to run after the items of the same step. drain() shares readItems()
 * but sends key presses straight to the sink.
 */
#include "engine/presentation/TerminalInput.h"

#include "engine/core/PlatformSignals.h"
#include "engine/core/PlatformTime.h"
#include "engine/presentation/PlatformGamepads.h"
#include "engine/presentation/PlatformTerminal.h"
#include "engine/presentation/TerminalScreen.h"

#include <csignal>

namespace ks {

TerminalInput::TerminalInput(const TerminalScreen& screen, int hold, int repeat_hold)
    : m_screen(screen), m_keys(hold, repeat_hold), m_gamepads(std::make_unique<platform::PlatformGamepads>()) {}

bool TerminalInput::reportsKeyReleases() const { return m_screen.hasKeyReleases(); }

void TerminalInput::useGamepads(std::unique_ptr<GamepadDevices> devices) {
    m_gamepads = GamepadWatch(std::move(devices));
}

void TerminalInput::read(InputSink& sink) {
    if (platform::endingSignal() != 0) {
        sink.close();
        return;
    }
    readItems();
    // One time serves the whole step, so a key that arrives now is measured against the same clock
    // value when holds are expired below.
    const std::uint64_t now = platform::monotonicMilliseconds();
    if (m_screen.isTooSmall()) {
        // The game waits and is told nothing; a key let go meanwhile is not
        // held when it goes on.
        for (const platform::TerminalInputItem& item : m_items)
            if (item.kind == platform::TerminalInputItem::KEY && item.key_event == platform::TerminalInputItem::UP)
                m_keys.release(static_cast<Key>(item.key));
        // The expired keys are collected only because expire() needs a list; deliverHeld() clears
        // it before its next use, so they are never reported.
        m_released.clear();
        m_keys.expire(now, m_released);
        return;
    }
    for (const platform::TerminalInputItem& item : m_items)
        deliverItem(sink, item, now);
    m_gamepads.readChanges(sink, true);
    deliverHeld(sink, now);
    m_gamepads.reportHeld(sink);
}

void TerminalInput::drain(InputSink& sink) {
    using Item = platform::TerminalInputItem;
    readItems();
    for (const Item& item : m_items) {
        if (item.kind == Item::INTERRUPT)
            std::raise(SIGINT);
        else if (item.kind == Item::KEY && (item.key_event == Item::PRESS_ONLY || item.key_event == Item::DOWN))
            sink.key(static_cast<Key>(item.key), KEY_PRESSED);
    }
}

void TerminalInput::readItems() {
    m_items.clear();
    if (!m_screen.hasKeyReleases()) {
        platform::readTerminalInput(m_items);
        return;
    }
    // A negative byte means nothing more is waiting. The parser keeps its state between calls, so
    // a sequence cut off here is completed by the bytes of a later step.
    for (int byte = platform::readTerminalByte(); byte >= 0; byte = platform::readTerminalByte())
        m_parser.feed(byte, m_items);
}

void TerminalInput::deliverKey(InputSink& sink, const platform::TerminalInputItem& item, std::uint64_t now) {
    using Item = platform::TerminalInputItem;
    const Key key = static_cast<Key>(item.key);
    bool pressed = false;
    switch (item.key_event) {
    case Item::PRESS_ONLY: pressed = m_keys.arrive(key, now); break;
    // A repeat whose key went down unseen (before the start) is a press.
    case Item::DOWN:
    case Item::REPEAT: pressed = m_keys.holdUntilReleased(key); break;
    case Item::UP:
        // A key that was not held gives no release event, so the sink gets no release without a
        // press.
        if (m_keys.release(key))
            sink.key(key, KEY_RELEASED);
        return;
    }
    if (pressed)
        sink.key(key, KEY_PRESSED);
}

void TerminalInput::deliverItem(InputSink& sink, const platform::TerminalInputItem& item, std::uint64_t now) {
    if (item.kind == platform::TerminalInputItem::KEY) {
        deliverKey(sink, item, now);
        return;
    }
    if (item.kind == platform::TerminalInputItem::INTERRUPT) {
        // Ctrl-C ends the game as the signal it stands for would.
        std::raise(SIGINT);
        return;
    }
    // From terminal cells to grid cells: column 15 with the grid's origin at 10 becomes 5. A
    // pointer left of or above the grid gives negative numbers, which are passed on unclamped.
    m_pointer_column = item.column - m_screen.getOriginColumn();
    m_pointer_row = item.row - m_screen.getOriginRow();
    const Vector position(static_cast<float>(m_pointer_column), static_cast<float>(m_pointer_row));
    if (item.kind == platform::TerminalInputItem::POINTER_MOVED) {
        sink.mouse(MOVED, MouseButton::UNDEFINED_MOUSE_BUTTON, position);
        return;
    }
    // A negative button number turns into a huge unsigned one, so the single comparison rejects it
    // too.
    const std::size_t button = static_cast<std::size_t>(item.button);
    if (button >= m_buttons.size())
        return;
    // A button coming up sends no event of its own; it only ends the PRESSED events from
    // deliverHeld().
    m_buttons[button] = item.kind == platform::TerminalInputItem::BUTTON_DOWN;
    if (m_buttons[button])
        sink.mouse(CLICKED, static_cast<MouseButton>(item.button), position);
}

void TerminalInput::deliverHeld(InputSink& sink, std::uint64_t now) {
    m_released.clear();
    m_keys.expire(now, m_released);
    for (Key key : m_released)
        sink.key(key, KEY_RELEASED);
    const Vector pointer(static_cast<float>(m_pointer_column), static_cast<float>(m_pointer_row));
    for (std::size_t button = 0; button < m_buttons.size(); button++)
        if (m_buttons[button])
            sink.mouse(PRESSED, static_cast<MouseButton>(button), pointer);
    for (Key key : m_keys.held())
        sink.key(key, KEY_DOWN);
}

} // namespace ks
