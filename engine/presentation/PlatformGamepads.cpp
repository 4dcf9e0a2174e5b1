#include "engine/presentation/PlatformGamepads.h"

#include <SFML/Window/Joystick.hpp>

#include <algorithm>

namespace ks::platform {

namespace {

unsigned int joystick(int pad) { return static_cast<unsigned int>(pad); }

// The engine's axes are numbered as the library's.
sf::Joystick::Axis libraryAxis(GamepadAxis axis) { return static_cast<sf::Joystick::Axis>(axis); }

} // namespace

// A window updates the joysticks as it reads its events; without one (in a
// terminal) nothing else would, and a second update costs little.
void PlatformGamepads::update() { sf::Joystick::update(); }

bool PlatformGamepads::isConnected(int pad) const { return sf::Joystick::isConnected(joystick(pad)); }

std::string PlatformGamepads::getName(int pad) const {
    return sf::Joystick::getIdentification(joystick(pad)).name.toAnsiString();
}

int PlatformGamepads::getButtonCount(int pad) const {
    return std::min(static_cast<int>(sf::Joystick::getButtonCount(joystick(pad))), GAMEPAD_BUTTON_COUNT);
}

bool PlatformGamepads::isButtonPressed(int pad, int button) const {
    return sf::Joystick::isButtonPressed(joystick(pad), static_cast<unsigned int>(button));
}

bool PlatformGamepads::hasAxis(int pad, GamepadAxis axis) const {
    return sf::Joystick::hasAxis(joystick(pad), libraryAxis(axis));
}

float PlatformGamepads::getAxisPosition(int pad, GamepadAxis axis) const {
    return sf::Joystick::getAxisPosition(joystick(pad), libraryAxis(axis));
}

} // namespace ks::platform
