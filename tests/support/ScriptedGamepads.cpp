/*
 * Test calls edit the pads in m_next while the overridden queries read m_now, and update() copies
 * the first over the second whole, so changes made between two updates appear together.
 */
#include "tests/support/ScriptedGamepads.h"

namespace kstest {

namespace {

int index(ks::GamepadAxis axis) { return static_cast<int>(axis); }

} // namespace

void ScriptedGamepads::connect(int pad, int buttons, const std::string& name) {
    Pad& next = m_next[pad];
    next.connected = true;
    next.buttons = buttons;
    next.name = name;
    // Two sticks at least, as every pad has.
    for (ks::GamepadAxis axis : {ks::GamepadAxis::X, ks::GamepadAxis::Y})
        next.axes.set(index(axis));
}

// A fresh Pad also forgets held buttons, axes and positions, so the next connect starts from rest.
void ScriptedGamepads::disconnect(int pad) { m_next[pad] = Pad(); }

void ScriptedGamepads::moveAxis(int pad, ks::GamepadAxis axis, float position) {
    m_next[pad].axes.set(index(axis));
    m_next[pad].positions[index(axis)] = position;
}

bool ScriptedGamepads::hasAxis(int pad, ks::GamepadAxis axis) const { return m_now[pad].axes[index(axis)]; }

float ScriptedGamepads::getAxisPosition(int pad, ks::GamepadAxis axis) const {
    return m_now[pad].positions[index(axis)];
}

} // namespace kstest
