#pragma once

#include "engine/io/EventKeyboard.h"
#include "engine/world/EventManager.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <functional>
#include <memory>

namespace ks {

namespace platform {
class HeldInput;
}
class TerminalInput;

/// Turns the window's keyboard and mouse activity into "ks-keyboard" and
/// "ks-mouse" events once per step, and the window gaining or losing the
/// keyboard focus into a "ks-focus" event. Objects interested in them
/// register here. In headless mode there is no window and it does nothing.
/// When the display draws in a terminal, the terminal's keys and mouse take
/// the window's place (see TerminalInput). The game loop turns SIGINT,
/// SIGTERM and SIGHUP into a close request in every screen (requestClose).
class InputManager : public EventManager {
public:
    /// The one instance.
    static InputManager& getInstance();

    /// Releases the held-input reader and the terminal input.
    ~InputManager() override;
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    /// Needs the display manager started; turns the window's key repeat off so
    /// that a held key gives one press. 0 on success, -1 on failure.
    int startUp() override;
    /// Turns key repeat back on while the window still exists.
    void shutDown() override;

    bool isValid(const std::string& event_type) const override;

    /// Delivers this step's window events, then a focus event when the focus
    /// came or went since the last report, then one event for every mouse
    /// button and every key that is held while the window has the focus.
    void getInput();

    /// Another source of input, asked once per step in place of the window
    /// (and of a playback): for programs that play without a window, such as
    /// a bot recording a replay. It hands its events to the game through
    /// deliver, which records them as it records the window's. Empty puts the
    /// window back.
    void setInputSource(std::function<void()> source) { m_input_source = std::move(source); }
    /// Hands the game one event, noting it for a recording.
    void deliver(const Event& event) const;
    /// Closes the game as the window's close button does, whatever the
    /// screen: the close is noted for a recording and the game is over once
    /// this step is done.
    void requestClose() const;

    /// A keyboard event for the window library's key; its action is left for
    /// the caller to set.
    EventKeyboard toEventKeyboard(const sf::Event::KeyEvent& keyEvent) const;

private:
    InputManager();

    // Ends the game loop for the window's close request.
    void closeRequested() const;
    // Hands the game the recorded inputs of this step instead of the
    // window's; false once the playback has ended and the window's input is
    // read again.
    bool playBack() const;
    // Reads the terminal's input in place of the window's.
    void getTerminalInput();
    void deliverFocus(bool has_focus) const;
    void deliverHeldButtons() const;
    void deliverHeldKeys() const;

    // The keyboard and mouse as read once per step, while the window has
    // the focus; made at the first such step.
    std::unique_ptr<platform::HeldInput> m_held_input;
    std::unique_ptr<TerminalInput> m_terminal_input;
    std::function<void()> m_input_source;
    // Whether the window has the focus, as last reported.
    bool m_has_focus = false;
};

/// The engine key for a key of the window library. Keys the engine does not
/// know become code + 97, outside the engine's keys.
Key toEngineKey(sf::Keyboard::Key code);

} // namespace ks
