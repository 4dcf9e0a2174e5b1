#pragma once

#include "engine/core/Control.h"
#include "engine/io/ActionMap.h"
#include "engine/io/EventKeyboard.h"
#include "engine/presentation/InputSource.h"
#include "engine/world/EventManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ks {

class GamepadDevices;

/// Turns the player's keyboard and mouse activity into "ks-keyboard" and
/// "ks-mouse" events once per step, the screen gaining or losing the
/// keyboard focus into a "ks-focus" event, and the gamepads into
/// "ks-gamepad" events; every key, mouse button and gamepad control is
/// followed by the game's actions bound to it ("ks-action", see
/// declareAction). Objects interested in them register here. The input is read by the source that belongs to the
/// display's screen (see InputSource: the window's, the terminal's); in
/// headless mode there is none and it does nothing. The game loop turns
/// SIGINT, SIGTERM and SIGHUP into a close request in every screen
/// (requestClose).
class InputManager : public EventManager, private InputSink {
public:
    /// The one instance.
    static InputManager& getInstance();

    /// Releases the screen's input source.
    ~InputManager() override;
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    /// Needs the display manager started; takes the input source of its
    /// screen (the window's turns key repeat off, so that a held key gives
    /// one press). 0 on success, -1 on failure.
    int startUp() override;
    /// Gives the screen back what its input source changed (the window's key
    /// repeat) while the screen is still open.
    void shutDown() override;

    bool isValid(const std::string& event_type) const override;

    /// Delivers this step's window events, then a focus event when the focus
    /// came or went since the last report, then one event for every mouse
    /// button and every key that is held while the window has the focus.
    void getInput();

    /// Whether the screen reports key releases. Where it does not (most
    /// terminals), a key counts as held for a while after each press, so a
    /// game that moves something while a key is down should move it on the
    /// press instead. True headless, where input comes from a recording or a
    /// program.
    bool reportsKeyReleases() const;

    /// Another source of input, asked once per step in place of the window
    /// (and of a playback): for programs that play without a window, such as
    /// a bot recording a replay. It hands its events to the game through
    /// deliver, which records them as it records the window's. Empty puts the
    /// window back.
    void setInputSource(std::function<void()> source) { m_input_source = std::move(source); }
    /// While a recording plays back, the screen's own input is dropped; the
    /// keys and gamepad controls pressed on it are handed to this function
    /// first, so that a game can stop the playback on some of them. Empty
    /// drops them all.
    void setPlaybackControls(std::function<void(Control)> handler) { m_playback_controls = std::move(handler); }
    /// Hands the game one event, noting it for a recording.
    void deliver(const Event& event) const;
    /// Closes the game as the window's close button does, whatever the
    /// screen: the close is noted for a recording and the game is over once
    /// this step is done.
    void requestClose() const;
    /// Has the screen read the gamepads from these devices instead of the
    /// platform's joysticks: for tests and tools on machines without a pad.
    /// Headless, where no screen reads input, they are dropped.
    void setGamepadDevices(std::unique_ptr<GamepadDevices> devices);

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
    /// Whether the settings' "action_NAME" bind actions (they do unless set
    /// otherwise). Set aside, declareAction binds exactly the controls it is
    /// given: a replay's playback binds what its recording was made with,
    /// whatever the settings say by then. They bind again after shutDown.
    void setActionSettingsUsed(bool used) { m_action_settings_used = used; }
    /// @}

private:
    InputManager();

    // What the screen's input source hands on becomes the game's events.
    void key(Key key, KeyboardAction action) override;
    void mouse(MouseAction action, MouseButton button, Vector position) override;
    void focus(bool has_focus) override;
    void gamepad(GamepadAction action, int pad, Control control) override;
    void close() override;

    // Ends the game loop for the window's close request.
    void closeRequested() const;
    // Hands the game the recorded inputs of this step instead of the
    // window's; false once the playback has ended and the window's input is
    // read again.
    bool playBack();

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
    bool m_action_settings_used = true;

    std::unique_ptr<InputSource> m_screen_input;
    std::function<void()> m_input_source;
    std::function<void(Control)> m_playback_controls;
};

} // namespace ks
