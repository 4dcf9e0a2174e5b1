/*
 * Takes one snapshot of the keyboard and pointer from the X server and answers later questions
 * from it. read fills the key bits, button mask and pointer place; the queries then turn SFML's
 * key or button into its X counterpart and test that bit, so read must come first. When the
 * connection did not open, the queries ask SFML directly and the snapshot stays empty.
 */
#include "engine/presentation/PlatformInput.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace ks::platform {

namespace {

using SfKey = sf::Keyboard::Key;

// The key symbol that SFML's key stands for; NoSymbol for keys it has none.
KeySym keySymOf(SfKey key) {
    // The range arithmetic relies on SFML's enumerators and X's key symbols both running without
    // gaps: SfKey::C gives XK_a + 2, which is XK_c.
    if (key >= SfKey::A && key <= SfKey::Z)
        return XK_a + (key - SfKey::A);
    if (key >= SfKey::Num0 && key <= SfKey::Num9)
        return XK_0 + (key - SfKey::Num0);
    if (key >= SfKey::Numpad0 && key <= SfKey::Numpad9)
        return XK_KP_0 + (key - SfKey::Numpad0);
    if (key >= SfKey::F1 && key <= SfKey::F15)
        return XK_F1 + (key - SfKey::F1);
    switch (key) {
    case SfKey::Escape: return XK_Escape;
    case SfKey::LControl: return XK_Control_L;
    case SfKey::LShift: return XK_Shift_L;
    case SfKey::LAlt: return XK_Alt_L;
    case SfKey::LSystem: return XK_Super_L;
    case SfKey::RControl: return XK_Control_R;
    case SfKey::RShift: return XK_Shift_R;
    case SfKey::RAlt: return XK_Alt_R;
    case SfKey::RSystem: return XK_Super_R;
    case SfKey::Menu: return XK_Menu;
    case SfKey::LBracket: return XK_bracketleft;
    case SfKey::RBracket: return XK_bracketright;
    case SfKey::Semicolon: return XK_semicolon;
    case SfKey::Comma: return XK_comma;
    case SfKey::Period: return XK_period;
    case SfKey::Quote: return XK_apostrophe;
    case SfKey::Slash: return XK_slash;
    case SfKey::Backslash: return XK_backslash;
    case SfKey::Tilde: return XK_grave;
    case SfKey::Equal: return XK_equal;
    case SfKey::Hyphen: return XK_minus;
    case SfKey::Space: return XK_space;
    case SfKey::Enter: return XK_Return;
    case SfKey::Backspace: return XK_BackSpace;
    case SfKey::Tab: return XK_Tab;
    case SfKey::PageUp: return XK_Prior;
    case SfKey::PageDown: return XK_Next;
    case SfKey::End: return XK_End;
    case SfKey::Home: return XK_Home;
    case SfKey::Insert: return XK_Insert;
    case SfKey::Delete: return XK_Delete;
    case SfKey::Add: return XK_KP_Add;
    case SfKey::Subtract: return XK_KP_Subtract;
    case SfKey::Multiply: return XK_KP_Multiply;
    case SfKey::Divide: return XK_KP_Divide;
    case SfKey::Left: return XK_Left;
    case SfKey::Right: return XK_Right;
    case SfKey::Up: return XK_Up;
    case SfKey::Down: return XK_Down;
    case SfKey::Pause: return XK_Pause;
    default: return NoSymbol;
    }
}

// The pointer state's bit for a button; 0 for the extra buttons, which the
// server's pointer state does not hold.
unsigned int buttonMaskOf(sf::Mouse::Button button) {
    // X counts the middle button as 2 and the right as 3, while SFML puts right before middle, so
    // the bit cannot be had by shifting.
    switch (button) {
    case sf::Mouse::Left: return Button1Mask;
    case sf::Mouse::Middle: return Button2Mask;
    case sf::Mouse::Right: return Button3Mask;
    default: return 0;
    }
}

} // namespace

void HeldInput::read(const sf::Window& window) {
    // Kept even without a connection, since getPointer then needs the window to ask SFML.
    m_window = &window;
    Display* display = m_connection.get();
    if (!display)
        return;
    XQueryKeymap(display, m_keys.data());
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    // On another screen than the window's the place reads as 0, 0.
    XQueryPointer(display, static_cast<::Window>(window.getSystemHandle()), &root, &child, &rootX, &rootY, &windowX,
                  &windowY, &mask);
    m_buttons = mask;
    m_pointer = sf::Vector2i(windowX, windowY);
}

bool HeldInput::isKeyHeld(sf::Keyboard::Key key) const {
    if (!m_connection.isOpen())
        return sf::Keyboard::isKeyPressed(key);
    const KeySym symbol = keySymOf(key);
    // No key has code 0, so it stands both for keys without a symbol and for symbols the keyboard
    // layout lacks; either counts as not held.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_connection.get(), symbol);
    if (code == 0)
        return false;
    // Eight codes to a byte, lowest bit first: code 38 is bit 6 of byte 4.
    return (m_keys[code / 8] & (1 << (code % 8))) != 0;
}

bool HeldInput::isButtonHeld(sf::Mouse::Button button) const {
    if (!m_connection.isOpen())
        return sf::Mouse::isButtonPressed(button);
    // The mask also carries modifiers such as Shift, hence the test of a single bit.
    return (m_buttons & buttonMaskOf(button)) != 0;
}

sf::Vector2i HeldInput::getPointer() const {
    // Before the first read there is no window to ask about, and the answer is 0, 0.
    if (!m_connection.isOpen() && m_window)
        return sf::Mouse::getPosition(*m_window);
    return m_pointer;
}

} // namespace ks::platform
