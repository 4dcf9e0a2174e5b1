#include "engine/presentation/WindowInput.h"

#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/PlatformGamepads.h"
#include "engine/presentation/PlatformInput.h"
#include "engine/presentation/WindowScreen.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>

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

Key toEngineKey(const sf::Event::KeyEvent& keyEvent) {
    const Key key = toEngineKey(keyEvent.code);
    LogManager::getInstance().writeLog(15, "InputManager::toEventKeyboard(): Keyboard event '%c' (%d)",
                                       static_cast<int>(key), static_cast<int>(keyEvent.code));
    return key;
}

WindowInput::WindowInput(WindowScreen& screen)
    : m_screen(screen), m_gamepads(std::make_unique<platform::PlatformGamepads>()) {
    sf::RenderWindow& window = *m_screen.getWindow();
    m_has_focus = window.hasFocus();
    window.setKeyRepeatEnabled(false);
    LogManager::getInstance().writeLog(2, "InputManager::startUp(): Keyboard repeated disabled.");
}

WindowInput::~WindowInput() = default;

void WindowInput::stop() {
    if (sf::RenderWindow* window = m_screen.getWindow()) {
        window->setKeyRepeatEnabled(true);
        LogManager::getInstance().writeLog(2, "InputManager::shutDown(): Keyboard repeat enabled.");
    }
}

void WindowInput::read(InputSink& sink) {
    sf::RenderWindow& window = *m_screen.getWindow();
    bool has_focus = m_has_focus;
    sf::Event event;
    while (window.pollEvent(event))
        if (!readEvent(event, sink, has_focus))
            return;
    // Only where the focus ended up counts: a loss and a return within one
    // step, as a window may see while it is mapped or while the desktop
    // grabs the keyboard for a moment, tell a game nothing.
    if (has_focus != m_has_focus) {
        m_has_focus = has_focus;
        sink.focus(has_focus);
    }
    m_gamepads.readChanges(sink, window.hasFocus());

    // The live keyboard and mouse state belongs to the whole display: keys
    // typed into another program must not steer the game.
    if (!window.hasFocus())
        return;
    if (!m_held_input)
        m_held_input = std::make_unique<platform::HeldInput>();
    m_held_input->read(window);
    readHeldButtons(sink);
    readHeldKeys(sink);
    m_gamepads.reportHeld(sink);
}

void WindowInput::useGamepads(std::unique_ptr<GamepadDevices> devices) {
    m_gamepads = GamepadWatch(std::move(devices));
}

bool WindowInput::readEvent(const sf::Event& event, InputSink& sink, bool& hasFocus) {
    switch (event.type) {
    case sf::Event::Closed:
        // Events still waiting stay in the window's queue for a later step.
        sink.close();
        return false;
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        sink.key(toEngineKey(event.key), event.type == sf::Event::KeyPressed ? KEY_PRESSED : KEY_RELEASED);
        break;
    case sf::Event::Resized:
        // The pointer's later events in the queue are placed in the new
        // letterbox.
        m_screen.fitViewToWindow();
        break;
    case sf::Event::MouseMoved:
        sink.mouse(MOVED, MouseButton::UNDEFINED_MOUSE_BUTTON, toCells(event.mouseMove.x, event.mouseMove.y));
        break;
    case sf::Event::MouseButtonPressed: {
        // A held left or middle button outranks the button that went down.
        MouseButton button = MouseButton::UNDEFINED_MOUSE_BUTTON;
        if (event.mouseButton.button == sf::Mouse::Right)
            button = MouseButton::RIGHT;
        if (sf::Mouse::isButtonPressed(sf::Mouse::Left))
            button = MouseButton::LEFT;
        if (sf::Mouse::isButtonPressed(sf::Mouse::Middle))
            button = MouseButton::MIDDLE;
        sink.mouse(CLICKED, button, toCells(event.mouseButton.x, event.mouseButton.y));
        break;
    }
    case sf::Event::LostFocus:
    case sf::Event::GainedFocus: hasFocus = event.type == sf::Event::GainedFocus; break;
    default: break;
    }
    return true;
}

void WindowInput::drain(InputSink& sink) {
    if (sf::RenderWindow* window = m_screen.getWindow())
        for (sf::Event event; window->pollEvent(event);) {
            if (event.type == sf::Event::Closed) {
                sink.close();
                return;
            }
            if (event.type == sf::Event::KeyPressed)
                sink.key(toEngineKey(event.key), KEY_PRESSED);
        }
}

void WindowInput::readHeldButtons(InputSink& sink) const {
    const sf::Vector2i pointer = m_held_input->getPointer();
    const Vector position = toCells(pointer.x, pointer.y);
    for (const auto& [libraryButton, engineButton] : HELD_BUTTONS)
        if (m_held_input->isButtonHeld(libraryButton))
            sink.mouse(PRESSED, engineButton, position);
}

void WindowInput::readHeldKeys(InputSink& sink) const {
    for (SfKey key : HELD_KEYS)
        if (m_held_input->isKeyHeld(key))
            sink.key(toEngineKey(key), KEY_DOWN);
}

Vector WindowInput::toCells(int x, int y) const { return pixelsToSpaces(m_screen.windowToPicturePixels(x, y)); }

} // namespace ks
