// The display manager's answers about the desktop window and the terminal,
// for the programs and tests that reach into them. Only the native build has
// these screens; the web build leaves this file out.
#include "engine/presentation/DisplayManager.h"

#include "engine/core/LogManager.h"
#include "engine/presentation/GlyphFit.h"
#include "engine/presentation/TerminalScreen.h"
#include "engine/presentation/WindowScreen.h"

#include <SFML/Graphics/Color.hpp>

namespace ks {

sf::RenderWindow* DisplayManager::getWindow() const { return m_window_screen ? m_window_screen->getWindow() : nullptr; }

// The cast of a null pointer gives null, so this also holds before start-up and after shut-down.
TerminalScreen* DisplayManager::getTerminalScreen() const { return dynamic_cast<TerminalScreen*>(m_screen.get()); }

const GlyphFit& DisplayManager::getGlyphFit() const {
    // Static, because the function returns a reference, which must stay valid after the call when
    // there is no window.
    static const GlyphFit IDENTITY;
    return m_window_screen ? m_window_screen->getGlyphFit() : IDENTITY;
}

void DisplayManager::flushCharacters() {
    // m_window_screen is null on a terminal, headless or while not started; there the call does
    // nothing, so callers need no check of their own.
    if (m_window_screen)
        m_window_screen->flushCharacters();
}

void DisplayManager::setCharacterBatching(bool batching) {
    // The manager keeps no copy of the setting: a call made while no window is open is lost, not
    // applied at the next startUp.
    if (m_window_screen)
        m_window_screen->setBatching(batching);
}

void DisplayManager::fitViewToWindow() {
    if (m_window_screen)
        m_window_screen->fitViewToWindow();
}

Vector DisplayManager::windowToPicturePixels(int x, int y) const {
    if (m_window_screen)
        return m_window_screen->windowToPicturePixels(x, y);
    return Vector(static_cast<float>(x), static_cast<float>(y));
}

sf::Color colorToSFML(Color color) {
    // Differs from colorToRGB in two ways: there is always a result, white where no palette colour
    // fits, and CUSTOM is logged too.
    switch (color) {
    case BLACK: return sf::Color::Black;
    case RED: return sf::Color::Red;
    case GREEN: return sf::Color::Green;
    case YELLOW: return sf::Color::Yellow;
    case BLUE: return sf::Color::Blue;
    case MAGENTA: return sf::Color::Magenta;
    case CYAN: return sf::Color::Cyan;
    case WHITE: return sf::Color::White;
    case CUSTOM: LogManager::getInstance().writeLog(5, "colorToSFML(): Color is CUSTOM."); return sf::Color::White;
    }
    LogManager::getInstance().writeLog(5, "colorToSFML(): Color %d not supported.", static_cast<int>(color));
    return sf::Color::White;
}

} // namespace ks
