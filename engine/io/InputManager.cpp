#include "engine/io/InputManager.h"

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/LoopState.h"
#include "engine/core/PlatformSignals.h"
#include "engine/io/EventFocus.h"
#include "engine/io/EventGamepad.h"
#include "engine/io/EventMouse.h"
#include "engine/io/PlatformInput.h"
#include "engine/io/Replay.h"
#include "engine/io/TerminalInput.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/GamepadWatch.h"
#include "engine/presentation/InputSource.h"
#include "engine/presentation/PlatformGamepads.h"

#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

#include <array>

namespace ks {

namespace {

using SfKey = sf::Keyboard::Key;

// The keys whose being held is reported every step, in reporting order.
// F11 and F12 are left out on purpose: they only give press and release.
// clang-format off
constexpr std::array HELD_KEYS = {
    SfKey::Up,        SfKey::Down,      SfKey::Left,     SfKey::Right,    SfKey::Space,     SfKey::Enter,
    SfKey::Tab,       SfKey::Escape,    SfKey::Pause,    SfKey::Subtract, SfKey::Add,       SfKey::Tilde,
    SfKey::Period,    SfKey::Comma,     SfKey::Slash,    SfKey::Equal,    SfKey::Backslash, SfKey::Multiply,
    SfKey::Quote,     SfKey::Semicolon, SfKey::LControl, SfKey::RControl, SfKey::LShift,    SfKey::RShift,
    SfKey::F1,        SfKey::F2,        SfKey::F3,       SfKey::F4,       SfKey::F5,        SfKey::F6,
    SfKey::F7,        SfKey::F8,        SfKey::F9,       SfKey::F10,      SfKey::A,         SfKey::B,
    SfKey::C,         SfKey::D,         SfKey::E,        SfKey::F,        SfKey::G,         SfKey::H,
    SfKey::I,         SfKey::J,         SfKey::K,        SfKey::L,        SfKey::M,         SfKey::N,
    SfKey::O,         SfKey::P,         SfKey::Q,        SfKey::R,        SfKey::S,         SfKey::T,
    SfKey::U,         SfKey::V,         SfKey::W,        SfKey::X,        SfKey::Y,         SfKey::Z,
    SfKey::Num1,      SfKey::Num2,      SfKey::Num3,     SfKey::Num4,     SfKey::Num5,      SfKey::Num6,
    SfKey::Num7,      SfKey::Num8,      SfKey::Num9,     SfKey::Num0,     SfKey::Backspace,
};
// clang-format on

// The mouse buttons whose being held is reported every step, in order.
constexpr std::array<std::pair<sf::Mouse::Button, MouseButton>, 3> HELD_BUTTONS = {{
    {sf::Mouse::Left, MouseButton::LEFT},
    {sf::Mouse::Right, MouseButton::RIGHT},
    {sf::Mouse::Middle, MouseButton::MIDDLE},
}};

// Whether code lies in the run of library keys from first to last.
bool inRun(int code, SfKey first, SfKey last) { return code >= first && code <= last; }

// The engine key at the same distance from engineFirst as code from first.
Key offsetKey(Key engineFirst, int code, SfKey first) {
    return static_cast<Key>(static_cast<int>(engineFirst) + (code - first));
}

// A pixel of the window as a position in spaces, through the letterbox that
// keeps the picture's proportions.
Vector toSpaces(int x, int y) { return pixelsToSpaces(DisplayManager::getInstance().windowToPicturePixels(x, y)); }

EventManager& inputManager() { return InputManager::getInstance(); }

// Objects register for input events with this manager; claimed where the
// manager is defined, so every program that links it has the claim before
// any object registers.
bool claimInputEventTypes() {
    for (const std::string& type : {KEYBOARD_EVENT, MOUSE_EVENT, FOCUS_EVENT, GAMEPAD_EVENT, ACTION_EVENT})
        EventManager::claimEventType(type, inputManager);
    return true;
}

const bool INPUT_EVENT_TYPES_CLAIMED = claimInputEventTypes();

// Hands what the gamepad watch reports to the game as gamepad events.
class GamepadDelivery : public InputSink {
public:
    explicit GamepadDelivery(const InputManager& input) : m_input(input) {}
    void key(Key, KeyboardAction) override {}
    void mouse(MouseAction, MouseButton, Vector) override {}
    void focus(bool) override {}
    void close() override {}
    void gamepad(GamepadAction action, int pad, Control control) override {
        m_input.deliver(EventGamepad(action, pad, control));
    }

private:
    const InputManager& m_input;
};

// The control of an input event and what it did, as an action sees it;
// false for an event that works no control (a pointer move, a focus change,
// a gamepad coming or going).
bool controlOf(const Event& event, Control& control, ActionPhase& phase) {
    if (const auto* p_keyboard = event.as<EventKeyboard>()) {
        const KeyboardAction action = p_keyboard->getKeyboardAction();
        control = p_keyboard->getKey();
        phase = action == KEY_PRESSED ? ACTION_PRESSED : action == KEY_RELEASED ? ACTION_RELEASED : ACTION_HELD;
        return action != UNDEFINED_KEYBOARD_ACTION;
    }
    if (const auto* p_mouse = event.as<EventMouse>()) {
        // The engine reports no release of a mouse button.
        const MouseAction action = p_mouse->getMouseAction();
        control = p_mouse->getMouseButton();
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

Key toEngineKey(sf::Keyboard::Key key) {
    const int code = key;
    if (inRun(code, SfKey::A, SfKey::Z))
        return offsetKey(Key::A, code, SfKey::A);
    if (inRun(code, SfKey::Num1, SfKey::Num9))
        return offsetKey(Key::NUM1, code, SfKey::Num1);
    if (inRun(code, SfKey::F1, SfKey::F12))
        return offsetKey(Key::F1, code, SfKey::F1);
    switch (key) {
    case SfKey::Num0: return Key::NUM0;
    case SfKey::Escape: return Key::ESCAPE;
    case SfKey::LControl: return Key::LEFTCONTROL;
    case SfKey::LShift: return Key::LEFTSHIFT;
    case SfKey::RControl: return Key::RIGHTCONTROL;
    case SfKey::RShift: return Key::RIGHTSHIFT;
    case SfKey::Semicolon: return Key::SEMICOLON;
    case SfKey::Comma: return Key::COMMA;
    case SfKey::Period: return Key::PERIOD;
    case SfKey::Quote: return Key::QUOTE;
    case SfKey::Slash: return Key::SLASH;
    case SfKey::Backslash: return Key::BACKSLASH;
    case SfKey::Tilde: return Key::TILDE;
    case SfKey::Equal: return Key::EQUAL;
    case SfKey::Space: return Key::SPACE;
    case SfKey::Enter: return Key::RETURN;
    case SfKey::Backspace: return Key::BACKSPACE;
    case SfKey::Tab: return Key::TAB;
    case SfKey::Add: return Key::PLUS;
    case SfKey::Subtract: return Key::MINUS;
    case SfKey::Multiply: return Key::MULTIPLY;
    case SfKey::Left: return Key::LEFTARROW;
    case SfKey::Right: return Key::RIGHTARROW;
    case SfKey::Up: return Key::UPARROW;
    case SfKey::Down: return Key::DOWNARROW;
    case SfKey::Pause: return Key::PAUSE;
    default:
        // Computed, not looked up, so any code (SFML's -1 included) is safe.
        return static_cast<Key>(code + 97);
    }
}

InputManager::InputManager() { setType("InputManager"); }

InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    LogManager& log = LogManager::getInstance();
    if (Config::getInstance().getHeadless()) {
        log.writeLog(1, "InputManager::startUp(): not doing input since in headless mode.");
    } else {
        if (isStarted()) {
            log.writeLog("InputManager::startUp(): Already started.");
            return 0;
        }
        const DisplayManager& display = DisplayManager::getInstance();
        if (!display.isStarted()) {
            log.writeLog("InputManager::startUp(): Error starting InputManager. DisplayManager must be started first.");
            return -1;
        }
        const Config& config = Config::getInstance();
        if (!m_gamepad_watch)
            m_gamepad_watch = std::make_unique<GamepadWatch>(std::make_unique<platform::PlatformGamepads>());
        if (display.getTerminalScreen()) {
            m_terminal_input =
                std::make_unique<TerminalInput>(config.getTerminalKeyHold(), config.getTerminalRepeatHold());
            log.writeLog(2, "InputManager::startUp(): reading keys from the terminal.");
        } else if (sf::RenderWindow* window = display.getWindow()) {
            m_has_focus = window->hasFocus();
            window->setKeyRepeatEnabled(false);
            log.writeLog(2, "InputManager::startUp(): Keyboard repeated disabled.");
        } else {
            log.writeLog("InputManager::startUp(): Warning - DisplayManager unexpectedly returned null window! "
                         "Cannot disable keyboard repeat.");
        }
    }
    Manager::startUp();
    log.writeLog(5, "InputManager::startUp(): successfully started.");
    return 0;
}

void InputManager::shutDown() {
    LogManager& log = LogManager::getInstance();
    if (sf::RenderWindow* window = DisplayManager::getInstance().getWindow()) {
        window->setKeyRepeatEnabled(true);
        log.writeLog(2, "InputManager::shutDown(): Keyboard repeat enabled.");
    }
    m_held_input.reset();
    m_terminal_input.reset();
    m_gamepad_watch.reset();
    Manager::shutDown();
    log.writeLog(5, "InputManager::shutDown(): successfully stopped.");
}

bool InputManager::isValid(const std::string& event_type) const {
    return event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT || event_type == FOCUS_EVENT ||
           event_type == GAMEPAD_EVENT || event_type == ACTION_EVENT;
}

void InputManager::getInput() {
    beginActionStep();
    reportUnknownActionSettings();
    if (m_input_source) {
        m_input_source();
        return;
    }
    if (Replay::getInstance().getMode() == Replay::PLAYING && playBack())
        return;
    if (Config::getInstance().getHeadless())
        return;
    if (m_terminal_input) {
        getTerminalInput();
        return;
    }
    sf::RenderWindow* window = DisplayManager::getInstance().getWindow();
    if (!window) {
        LogManager::getInstance().writeLog(
            "InputManager::getInput(): DisplayManager unexpectedly returned null window!");
        return;
    }

    bool has_focus = m_has_focus;
    sf::Event event;
    while (window->pollEvent(event)) {
        switch (event.type) {
        case sf::Event::Closed:
            // Events still waiting stay in the window's queue for a later step.
            Replay::getInstance().noteClose(LoopState::getInstance().getStepCount());
            closeRequested();
            return;
        case sf::Event::KeyPressed:
        case sf::Event::KeyReleased: {
            EventKeyboard keyboard = toEventKeyboard(event.key);
            keyboard.setKeyboardAction(event.type == sf::Event::KeyPressed ? KEY_PRESSED : KEY_RELEASED);
            deliver(keyboard);
            break;
        }
        case sf::Event::Resized:
            // The pointer's later events in the queue are placed in the new
            // letterbox.
            DisplayManager::getInstance().fitViewToWindow();
            break;
        case sf::Event::MouseMoved: {
            EventMouse mouse;
            mouse.setMouseAction(MOVED);
            mouse.setMousePosition(toSpaces(event.mouseMove.x, event.mouseMove.y));
            deliver(mouse);
            break;
        }
        case sf::Event::MouseButtonPressed: {
            // A held left or middle button outranks the button that went down.
            EventMouse mouse;
            mouse.setMouseAction(CLICKED);
            if (event.mouseButton.button == sf::Mouse::Right)
                mouse.setMouseButton(MouseButton::RIGHT);
            if (sf::Mouse::isButtonPressed(sf::Mouse::Left))
                mouse.setMouseButton(MouseButton::LEFT);
            if (sf::Mouse::isButtonPressed(sf::Mouse::Middle))
                mouse.setMouseButton(MouseButton::MIDDLE);
            mouse.setMousePosition(toSpaces(event.mouseButton.x, event.mouseButton.y));
            deliver(mouse);
            break;
        }
        case sf::Event::LostFocus:
        case sf::Event::GainedFocus: has_focus = event.type == sf::Event::GainedFocus; break;
        default: break;
        }
    }
    // Only where the focus ended up counts: a loss and a return within one
    // step, as a window may see while it is mapped or while the desktop
    // grabs the keyboard for a moment, tell a game nothing.
    if (has_focus != m_has_focus) {
        m_has_focus = has_focus;
        deliverFocus(has_focus);
    }
    deliverGamepadChanges(window->hasFocus());

    // The live keyboard and mouse state belongs to the whole display: keys
    // typed into another program must not steer the game.
    if (!window->hasFocus())
        return;
    if (!m_held_input)
        m_held_input = std::make_unique<platform::HeldInput>();
    m_held_input->read(*window);
    deliverHeldButtons();
    deliverHeldKeys();
    deliverHeldGamepadControls();
}

void InputManager::getTerminalInput() {
    const TerminalScreen* p_screen = DisplayManager::getInstance().getTerminalScreen();
    if (!p_screen)
        return;
    if (!m_terminal_input->deliverInput(*this, *p_screen)) {
        // An ending signal closes the game as a window's close button does.
        Replay::getInstance().noteClose(LoopState::getInstance().getStepCount());
        closeRequested();
        return;
    }
    // A terminal has no focus to lose.
    deliverGamepadChanges(true);
    deliverHeldGamepadControls();
}

void InputManager::requestClose() const {
    Replay::getInstance().noteClose(LoopState::getInstance().getStepCount());
    closeRequested();
}

void InputManager::closeRequested() const {
    LogManager::getInstance().writeLog(1, "InputManager::getInput(): Window close event. Setting game over.");
    LoopState::getInstance().setGameOver(true);
}

void InputManager::deliver(const Event& event) const {
    Replay::getInstance().noteInput(event, LoopState::getInstance().getStepCount());
    onEvent(&event);
}

bool InputManager::playBack() const {
    // The window still answers: its own events are read and dropped, except
    // a close request, which ends the playback as it would end play.
    if (platform::endingSignal() != 0) {
        closeRequested();
        return true;
    }
    if (sf::RenderWindow* window = DisplayManager::getInstance().getWindow())
        for (sf::Event event; window->pollEvent(event);)
            if (event.type == sf::Event::Closed) {
                closeRequested();
                return true;
            }
    const int step = LoopState::getInstance().getStepCount();
    Replay& replay = Replay::getInstance();
    // A playback ends with its recording, or at its first difference: the
    // loop with it, or the window's input takes over again.
    if (replay.isPlaybackDone(step) || !replay.getDifference().empty()) {
        if (replay.endsLoop()) {
            LoopState::getInstance().setGameOver(true);
            return true;
        }
        replay.stop();
        return false;
    }
    const RecordedInput* p_input = nullptr;
    const RecordedInput* p_last = nullptr;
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

void InputManager::deliverFocus(bool has_focus) const {
    LogManager::getInstance().writeLog(10, "InputManager::getInput(): Window %s the focus.",
                                       has_focus ? "gained" : "lost");
    deliver(EventFocus(has_focus));
}

void InputManager::deliverHeldButtons() const {
    const sf::Vector2i pointer = m_held_input->getPointer();
    EventMouse mouse;
    mouse.setMouseAction(PRESSED);
    mouse.setMousePosition(toSpaces(pointer.x, pointer.y));
    for (const auto& [libraryButton, engineButton] : HELD_BUTTONS) {
        if (m_held_input->isButtonHeld(libraryButton)) {
            mouse.setMouseButton(engineButton);
            deliver(mouse);
        }
    }
}

void InputManager::deliverHeldKeys() const {
    for (SfKey key : HELD_KEYS) {
        if (m_held_input->isKeyHeld(key)) {
            EventKeyboard keyboard;
            keyboard.setKey(toEngineKey(key));
            keyboard.setKeyboardAction(KEY_DOWN);
            deliver(keyboard);
        }
    }
}

EventKeyboard InputManager::toEventKeyboard(const sf::Event::KeyEvent& keyEvent) const {
    EventKeyboard keyboard;
    keyboard.setKey(toEngineKey(keyEvent.code));
    LogManager::getInstance().writeLog(15, "InputManager::toEventKeyboard(): Keyboard event '%c' (%d)",
                                       static_cast<int>(keyboard.getKey()), static_cast<int>(keyEvent.code));
    return keyboard;
}

int InputManager::onEvent(const Event* p_event) const {
    Control control;
    ActionPhase phase = ACTION_PRESSED;
    const bool works_a_control = p_event && controlOf(*p_event, control, phase);
    if (works_a_control)
        beginActionStep();
    const int delivered = EventManager::onEvent(p_event);
    if (works_a_control)
        m_actions.trigger(control, phase, [this](const EventAction& action) { EventManager::onEvent(&action); });
    return delivered;
}

void InputManager::beginActionStep() const {
    const int step = LoopState::getInstance().getStepCount();
    if (step == m_action_step)
        return;
    m_action_step = step;
    m_actions.beginStep();
}

int InputManager::declareAction(const std::string& name, std::vector<Control> controls) {
    LogManager& log = LogManager::getInstance();
    const std::string setting = Config::getInstance().getActionControls(name);
    if (!setting.empty()) {
        std::vector<Control> bound;
        std::string unknown;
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
    for (const std::string& action : Config::getInstance().getBoundActions())
        if (!m_actions.controlsOf(action))
            LogManager::getInstance().writeLog(
                "InputManager::getInput(): Warning! The settings bind action '%s', which the game does not have.",
                action.c_str());
}

void InputManager::setGamepadDevices(std::unique_ptr<GamepadDevices> devices) {
    m_gamepad_watch = std::make_unique<GamepadWatch>(std::move(devices));
}

void InputManager::deliverGamepadChanges(bool has_focus) {
    if (!m_gamepad_watch)
        return;
    GamepadDelivery delivery(*this);
    m_gamepad_watch->readChanges(delivery, has_focus);
}

void InputManager::deliverHeldGamepadControls() {
    if (!m_gamepad_watch)
        return;
    GamepadDelivery delivery(*this);
    m_gamepad_watch->reportHeld(delivery);
}

} // namespace ks
