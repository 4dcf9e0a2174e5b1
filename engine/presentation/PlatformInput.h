#pragma once

#include "engine/presentation/PlatformDisplay.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

#include <array>

namespace ks::platform {

/// The keys and mouse buttons held down, and where the pointer is, read from
/// the X server at one moment. SFML asks the server anew for every key and
/// button it is asked about, so a step that looks at seventy keys waits on
/// seventy round trips to the server; this asks once for the keyboard and
/// once for the pointer. It answers as SFML does. It opens a connection of
/// its own; when it cannot, it passes every question on to SFML.
class HeldInput {
public:
    /// Reads the keyboard and the pointer now, the pointer's place relative
    /// to the window, which must outlive the answers.
    void read(const sf::Window& window);

    /// @name Answers
    /// The answers for the moment of the last read.
    /// @{

    /// Whether the key was held.
    bool isKeyHeld(sf::Keyboard::Key key) const;
    /// Whether the mouse button was held.
    bool isButtonHeld(sf::Mouse::Button button) const;
    /// Where the pointer was, in pixels of the window.
    sf::Vector2i getPointer() const;
    /// @}

private:
    DisplayConnection m_connection;
    const sf::Window* m_window = nullptr;
    // One bit per key code, as the server reports the keyboard.
    std::array<char, 32> m_keys{};
    unsigned int m_buttons = 0;
    sf::Vector2i m_pointer;
};

} // namespace ks::platform
