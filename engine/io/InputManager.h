#pragma once

#include "engine/core/Control.h"
#include "engine/io/ActionMap.h"
#include "engine/io/EventKeyboard.h"
#include "engine/world/EventManager.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ks {

namespace platform {
class HeldInput;
}
class GamepadDevices;
class GamepadWatch;
class TerminalInput;

/// Turns the window's keyboard and mouse activity into "ks-keyboard" and
/// "ks-mouse" events once per step, the window gaining or losing the
/// keyboard focus into a "ks-focus" event, and the gamepads into
/// "ks-gamepad" events; every key, button and gamepad control is followed
/// by the game's actions bound to it ("ks-action", see declareAction). Objects interested in them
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
    /// Reads the gamepads from these devices instead of the platform's
    /// joysticks, from the next step on: for tests and tools on machines
    /// without a pad.
    void setGamepadDevices(std::unique_ptr<GamepadDevices> devices);
    /// Closes the game as the window's close button does, whatever the
    /// screen: the close is noted for a recording and the game is over once
    /// this step is done.
    void requestClose() const;

    /// A keyboard event for the window library's key; its action is left for
    /// the caller to set.
    EventKeyboard toEventKeyboard(const sf::Event::KeyEvent& keyEvent) const;

    /// Delivers the event to the objects interested in its type, as every
    /// manager does. A key, mouse button or gamepad control that went down,
    /// came up or is held is then followed by an action event for each of
    /// the game's actions bound to it: live, played back or handed in by a
    /// test, the actions come from the very events the game is handed.
    int onEvent(const Event* p_event) const override;

    /// @name The game's actions
    /// A game names what the player does ("left", "fire", "pause") and binds
    /// each action to controls: keys, mouse buttons, gamepad buttons and
    /// axis directions. Objects then register for ACTION_EVENT and get an
    /// EventAction whenever a bound control goes down, comes up or is held,
    /// or ask here what an action did in the step's input.
    /// @{

    /// Declares the action with its controls (or binds a declared one
    /// anew). The settings' "action_NAME" (see Config::getActionControls)
    /// binds it to other controls instead; a value that names no control is
    /// logged and the game's controls are kept. 0, or -1 (logged) for a name
    /// unfit for a settings key: empty, or with anything but letters,
    /// digits, "_" and "-".
    int declareAction(const std::string& name, std::vector<Control> controls);
    /// Whether a control of the action went down in the step's input.
    bool wasActionPressed(const std::string& name) const { return m_actions.wasPressed(name); }
    /// Whether a control of the action is held in the step's input.
    bool isActionHeld(const std::string& name) const { return m_actions.isHeld(name); }
    /// Whether a control of the action came up in the step's input.
    bool wasActionReleased(const std::string& name) const { return m_actions.wasReleased(name); }
    /// The declared actions and their controls.
    const ActionMap& getActions() const { return m_actions; }
    /// @}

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
    // The gamepads' changes since the last step, then their held controls.
    void deliverGamepadChanges(bool has_focus);
    void deliverHeldGamepadControls();

    // The step's input begins with the first input event of a step or with
    // the reading of its input, whichever comes first: the actions forget
    // what they did in the step before. Events handed in before a step (as
    // tests do) thus count for that step.
    void beginActionStep() const;
    // Logs, once, the actions that the settings bind and the game does not
    // have: most likely a misspelt name.
    void reportUnknownActionSettings();

    // Mutable: what the actions did changes as events pass through the
    // delivery, which is const.
    mutable ActionMap m_actions;
    mutable int m_action_step = -1;
    bool m_action_settings_checked = false;
    // The keyboard and mouse as read once per step, while the window has
    // the focus; made at the first such step.
    std::unique_ptr<platform::HeldInput> m_held_input;
    std::unique_ptr<TerminalInput> m_terminal_input;
    // The pads, watched while the window or the terminal reads input.
    std::unique_ptr<GamepadWatch> m_gamepad_watch;
    std::function<void()> m_input_source;
    // Whether the window has the focus, as last reported.
    bool m_has_focus = false;
};

/// The engine key for a key of the window library. Keys the engine does not
/// know become code + 97, outside the engine's keys.
Key toEngineKey(sf::Keyboard::Key code);

} // namespace ks
