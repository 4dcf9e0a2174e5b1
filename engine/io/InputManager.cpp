/*
 * Takes one step of input from a program's own source, a playing replay or the screen, in that
 * order of preference, and turns it into events for registered objects. Screen input comes back
 * through the private sink methods into deliver, which notes it for a recording, and then into
 * onEvent; recorded input goes straight to onEvent. There each event that works a control is
 * followed by the actions bound to it. Outside headless mode startUp needs the display started,
 * and shutDown must run while the display is still open for the input source to be stopped.
 */
#include "engine/io/InputManager.h"

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/LoopState.h"
#include "engine/core/PlatformSignals.h"
#include "engine/io/EventAction.h"
#include "engine/io/EventFocus.h"
#include "engine/io/EventGamepad.h"
#include "engine/io/EventMouse.h"
#include "engine/io/Replay.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/GamepadDevices.h"

#include <vector>

namespace ks {

namespace {

EventManager& inputManager() { return InputManager::getInstance(); }

// Objects register for input events with this manager; claimed where the
// manager is defined, so every program that links it has the claim before
// any object registers.
bool claimInputEventTypes() {
    // The function is passed rather than its result, so that naming the manager here does not by
    // itself construct it during static initialization.
    for (const std::string& type : {KEYBOARD_EVENT, MOUSE_EVENT, FOCUS_EVENT, GAMEPAD_EVENT, ACTION_EVENT})
        EventManager::claimEventType(type, inputManager);
    return true;
}

const bool INPUT_EVENT_TYPES_CLAIMED = claimInputEventTypes();

// The control of an input event and what it did, as an action sees it;
// false for an event that works no control (a pointer move, a focus change,
// a gamepad coming or going).
bool controlOf(const Event& event, Control& control, ActionPhase& phase) {
    if (const auto* p_keyboard = event.as<EventKeyboard>()) {
        const KeyboardAction action = p_keyboard->getKeyboardAction();
        control = p_keyboard->getKey();
        // Whatever is neither a press nor a release counts as held, so KEY_DOWN gives ACTION_HELD;
        // the undefined action does too, but the result below refuses it.
        phase = action == KEY_PRESSED ? ACTION_PRESSED : action == KEY_RELEASED ? ACTION_RELEASED : ACTION_HELD;
        return action != UNDEFINED_KEYBOARD_ACTION;
    }
    if (const auto* p_mouse = event.as<EventMouse>()) {
        // The engine reports no release of a mouse button.
        const MouseAction action = p_mouse->getMouseAction();
        control = p_mouse->getMouseButton();
        // CLICKED is the button going down and PRESSED the button being held, so an action sees
        // them as ACTION_PRESSED and ACTION_HELD.
        phase = action == CLICKED ? ACTION_PRESSED : ACTION_HELD;
        return (action == CLICKED || action == PRESSED) &&
               p_mouse->getMouseButton() != MouseButton::UNDEFINED_MOUSE_BUTTON;
    }
    if (const auto* p_gamepad = event.as<EventGamepad>()) {
        const GamepadAction action = p_gamepad->getGamepadAction();
        control = p_gamepad->getControl();
        phase = action == CONTROL_PRESSED ? ACTION_PRESSED : action == CONTROL_RELEASED ? ACTION_RELEASED : ACTION_HELD;
        return action == CONTROL_PRESSED || action == CONTROL_RELEASED || action == CONTROL_DOWN;
    }
    return false;
}

} // namespace

InputManager::InputManager() { setType("InputManager"); }

InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    LogManager& log = LogManager::getInstance();
    // Headless runs skip the display check and take no source, yet still go through
    // Manager::startUp below.
    if (Config::getInstance().getHeadless()) {
        log.writeLog(1, "InputManager::startUp(): not doing input since in headless mode.");
    } else {
        if (isStarted()) {
            log.writeLog("InputManager::startUp(): Already started.");
            return 0;
        }
        DisplayManager& display = DisplayManager::getInstance();
        if (!display.isStarted()) {
            log.writeLog("InputManager::startUp(): Error starting InputManager. DisplayManager must be started first.");
            return -1;
        }
        m_screen_input = display.makeInput();
        // A missing source is only a warning: start-up succeeds, and getInput then logs and
        // returns whenever it would read the screen.
        if (!m_screen_input)
            log.writeLog("InputManager::startUp(): Warning - DisplayManager unexpectedly returned null window! "
                         "Cannot disable keyboard repeat.");
    }
    Manager::startUp();
    log.writeLog(5, "InputManager::startUp(): successfully started.");
    return 0;
}

void InputManager::shutDown() {
    // The source belongs to the screen: it is given back only while the
    // screen is open.
    if (m_screen_input && DisplayManager::getInstance().isStarted())
        m_screen_input->stop();
    m_screen_input.reset();
    m_action_settings_used = true;
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "InputManager::shutDown(): successfully stopped.");
}

bool InputManager::reportsKeyReleases() const { return !m_screen_input || m_screen_input->reportsKeyReleases(); }

bool InputManager::isValid(const std::string& event_type) const {
    return event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT || event_type == FOCUS_EVENT ||
           event_type == GAMEPAD_EVENT || event_type == ACTION_EVENT;
}

void InputManager::getInput() {
    // Must come before any source is asked, so that a step without input also clears what the
    // actions did in the last one.
    beginActionStep();
    // Runs at the first read rather than at start-up, to give the game time to declare its
    // actions; one declared later is reported if the settings bind it.
    reportUnknownActionSettings();
    if (m_input_source) {
        m_input_source();
        return;
    }
    // A true result means the step is dealt with, even if nothing was delivered. It is false only
    // when the playback has ended without ending the loop; unless headless, the screen is then
    // read in this same step.
    if (Replay::getInstance().getMode() == Replay::PLAYING && playBack())
        return;
    if (Config::getInstance().getHeadless())
        return;
    if (!m_screen_input || !DisplayManager::getInstance().isStarted()) {
        LogManager::getInstance().writeLog(
            "InputManager::getInput(): DisplayManager unexpectedly returned null window!");
        return;
    }
    m_screen_input->read(*this);
}

void InputManager::key(Key key, KeyboardAction action) {
    EventKeyboard keyboard;
    keyboard.setKey(key);
    keyboard.setKeyboardAction(action);
    deliver(keyboard);
}

void InputManager::mouse(MouseAction action, MouseButton button, Vector position) {
    EventMouse mouse;
    mouse.setMouseAction(action);
    mouse.setMouseButton(button);
    mouse.setMousePosition(position);
    deliver(mouse);
}

void InputManager::focus(bool has_focus) {
    LogManager::getInstance().writeLog(10, "InputManager::getInput(): Window %s the focus.",
                                       has_focus ? "gained" : "lost");
    deliver(EventFocus(has_focus));
}

void InputManager::gamepad(GamepadAction action, int pad, Control control) {
    deliver(EventGamepad(action, pad, control));
}

void InputManager::close() { requestClose(); }

// Notes the close, then carries it out. playBack calls closeRequested directly, so a replayed
// close is not noted again.
void InputManager::requestClose() const {
    Replay::getInstance().noteClose(LoopState::getInstance().getStepCount());
    closeRequested();
}

void InputManager::closeRequested() const {
    LogManager::getInstance().writeLog(1, "InputManager::getInput(): Window close event. Setting game over.");
    LoopState::getInstance().setGameOver(true);
}

void InputManager::deliver(const Event& event) const {
    // Noted before the handlers run, under the current step count. Action events are not noted,
    // since onEvent derives them afresh from the played-back input.
    Replay::getInstance().noteInput(event, LoopState::getInstance().getStepCount());
    onEvent(&event);
}

namespace {

// Takes only a close request and the keys and gamepad controls pressed from
// the screen, while a recording plays.
class PlaybackSink : public InputSink {
public:
    void key(Key key, KeyboardAction action) override {
        if (action == KEY_PRESSED)
            pressed.push_back(key);
    }
    void mouse(MouseAction, MouseButton, Vector) override {}
    void focus(bool) override {}
    void gamepad(GamepadAction action, int, Control control) override {
        if (action == CONTROL_PRESSED)
            pressed.push_back(control);
    }
    void close() override { closed = true; }

    bool closed = false;
    std::vector<Control> pressed;
};

} // namespace

bool InputManager::playBack() {
    // The screen still answers: its own input is read and dropped, except a
    // close request, which ends the playback as it would end play, and the
    // controls pressed, which the game may stop the playback on.
    if (platform::endingSignal() != 0) {
        closeRequested();
        return true;
    }
    if (m_screen_input && DisplayManager::getInstance().isStarted()) {
        PlaybackSink sink;
        m_screen_input->drain(sink);
        if (sink.closed) {
            closeRequested();
            return true;
        }
        for (Control control : sink.pressed)
            if (m_playback_controls)
                m_playback_controls(control);
        // A handler may have stopped the playback. The screen's input for this step is already
        // drained, so live input starts with the next step.
        if (Replay::getInstance().getMode() != Replay::PLAYING)
            return true;
    }
    const int step = LoopState::getInstance().getStepCount();
    Replay& replay = Replay::getInstance();
    // A playback ends with its recording, or at its first difference: the
    // loop with it, or the window's input takes over again.
    if (replay.isPlaybackDone(step) || !replay.getDifference().empty()) {
        // When the replay ends the loop, this step delivers nothing more; otherwise the replay is
        // stopped first and false sends getInput on to the other input.
        if (replay.endsLoop()) {
            LoopState::getInstance().setGameOver(true);
            return true;
        }
        replay.stop();
        return false;
    }
    const RecordedInput* p_input = nullptr;
    const RecordedInput* p_last = nullptr;
    // The inputs are the half-open range from p_input to p_last; equal pointers, such as the two
    // nulls set above, mean a step without input.
    replay.inputsOf(step, p_input, p_last);
    for (; p_input != p_last; ++p_input) {
        if (p_input->kind == RecordedInput::CLOSE) {
            closeRequested();
            return true;
        }
        if (p_input->kind == RecordedInput::FOCUS) {
            const EventFocus focus(p_input->action != 0);
            onEvent(&focus);
        } else if (p_input->kind == RecordedInput::GAMEPAD) {
            // The meaning of code depends on the kind: the pad here, the key for a keyboard input,
            // the button for a mouse input.
            const EventGamepad gamepad(static_cast<GamepadAction>(p_input->action), p_input->code, p_input->control);
            onEvent(&gamepad);
        } else if (p_input->kind == RecordedInput::KEYBOARD) {
            EventKeyboard keyboard;
            keyboard.setKey(static_cast<Key>(p_input->code));
            keyboard.setKeyboardAction(static_cast<KeyboardAction>(p_input->action));
            onEvent(&keyboard);
        } else {
            EventMouse mouse;
            mouse.setMouseAction(static_cast<MouseAction>(p_input->action));
            mouse.setMouseButton(static_cast<MouseButton>(p_input->code));
            mouse.setMousePosition(Vector(p_input->x, p_input->y));
            onEvent(&mouse);
        }
    }
    return true;
}

void InputManager::setGamepadDevices(std::unique_ptr<GamepadDevices> devices) {
    // Without a source, as before startUp or after shutDown, the devices are destroyed when the
    // call returns, so call this after startUp.
    if (m_screen_input)
        m_screen_input->useGamepads(std::move(devices));
}

// Handlers of the raw event run before trigger marks the actions, so the queries reflect this
// event only from its action events on.
int InputManager::onEvent(const Event* p_event) const {
    Control control;
    ActionPhase phase = ACTION_PRESSED;
    const bool works_a_control = p_event && controlOf(*p_event, control, phase);
    // Cleared before the event goes out, so that a handler asking about an action does not get the
    // last step's answer.
    if (works_a_control)
        beginActionStep();
    const int delivered = EventManager::onEvent(p_event);
    // Naming the base class's onEvent makes action events skip this override; their results do not
    // enter the return value.
    if (works_a_control)
        m_actions.trigger(control, phase, [this](const EventAction& action) { EventManager::onEvent(&action); });
    return delivered;
}

void InputManager::beginActionStep() const {
    const int step = LoopState::getInstance().getStepCount();
    // An event handed in at step 7, for example, clears the flags and stores 7; getInput at step 7
    // then returns here and keeps that event's press.
    if (step == m_action_step)
        return;
    m_action_step = step;
    m_actions.beginStep();
}

int InputManager::declareAction(const std::string& name, std::vector<Control> controls) {
    LogManager& log = LogManager::getInstance();
    // An empty setting leaves the game's own controls standing, which is also how
    // setActionSettingsUsed(false) takes effect.
    const std::string setting = m_action_settings_used ? Config::getInstance().getActionControls(name) : "";
    if (!setting.empty()) {
        std::vector<Control> bound;
        std::string unknown;
        // The value is read into bound first, so a name that fits no control leaves the game's
        // controls untouched.
        if (Control::listFromText(setting, bound, unknown)) {
            if (bound != controls)
                log.writeLog(1, "InputManager::declareAction(): action '%s' bound to %s by the settings.", name.c_str(),
                             Control::listToText(bound).c_str());
            controls = std::move(bound);
        } else {
            log.writeLog("InputManager::declareAction(): Unsupported action_%s '%s': no control is named '%s'. "
                         "Keeping %s.",
                         name.c_str(), setting.c_str(), unknown.c_str(), Control::listToText(controls).c_str());
        }
    }
    if (m_actions.declare(name, std::move(controls)) != 0) {
        log.writeLog("InputManager::declareAction(): Error! '%s' is no name for an action: use letters, digits, "
                     "'_' and '-'.",
                     name.c_str());
        return -1;
    }
    return 0;
}

void InputManager::reportUnknownActionSettings() {
    if (m_action_settings_checked)
        return;
    m_action_settings_checked = true;
    // controlsOf is null only for an undeclared name, so an action declared with an empty list of
    // controls is not reported.
    for (const std::string& action : Config::getInstance().getBoundActions())
        if (!m_actions.controlsOf(action))
            LogManager::getInstance().writeLog(
                "InputManager::getInput(): Warning! The settings bind action '%s', which the game does not have.",
                action.c_str());
}

} // namespace ks
