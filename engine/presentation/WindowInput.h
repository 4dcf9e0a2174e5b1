#pragma once

#include "engine/presentation/GamepadWatch.h"
#include "engine/presentation/InputSource.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <memory>

namespace ks {

namespace platform {
class HeldInput;
}
class WindowScreen;

/// The window's keyboard, mouse and gamepads, read through SFML once per
/// step: the window's events (presses, releases, pointer moves, clicks, a
/// close request), then a focus change, then the gamepads' changes (see
/// GamepadWatch), then every key, mouse button and gamepad control held while
/// the window has the focus. Pointer positions pass through the letterbox
/// into cells of the grid. Key repeat is off while it reads, so that a held
/// key gives one press.
class WindowInput : public InputSource {
public:
    /// Reads the window of the screen, which must outlive it; turns the
    /// window's key repeat off.
    explicit WindowInput(WindowScreen& screen);
    ~WindowInput() override;

    void read(InputSink& sink) override;
    void drain(InputSink& sink) override;
    /// Turns the window's key repeat back on.
    void stop() override;
    void useGamepads(std::unique_ptr<GamepadDevices> devices) override;

private:
    // Hands on one event of the window's; false for a close request, which
    // leaves the events after it for a later step.
    bool readEvent(const sf::Event& event, InputSink& sink, bool& hasFocus);
    void readHeldButtons(InputSink& sink) const;
    void readHeldKeys(InputSink& sink) const;
    // A pixel of the window as a position in cells.
    Vector toCells(int x, int y) const;

    WindowScreen& m_screen;
    // The keyboard and mouse as read once per step, while the window has the
    // focus; made at the first such step.
    std::unique_ptr<platform::HeldInput> m_held_input;
    // Whether the window has the focus, as last reported.
    bool m_has_focus = false;
    GamepadWatch m_gamepads;
};

/// The engine key for a key of the window library. Keys the engine does not
/// know become code + 97, outside the engine's keys.
Key toEngineKey(sf::Keyboard::Key code);

/// The engine key of a key event of the window library, logged at level 15.
Key toEngineKey(const sf::Event::KeyEvent& keyEvent);

} // namespace ks
