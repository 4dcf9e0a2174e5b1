/*
 * Turns the state of the gamepads, read once per call of readChanges, into events for an input
 * sink. Each pad's held controls are kept as a bit set, and comparing the new set with the stored
 * one gives the presses and releases. connect and disconnect reset the stored state, and
 * reportHeld repeats it without reading the devices again. controlAt and readDown must number the
 * bits alike.
 */
#include "engine/presentation/GamepadWatch.h"

#include "engine/core/LogManager.h"
#include "engine/presentation/InputSource.h"

#include <cmath>

namespace ks {

namespace {

// Beyond this distance from the middle, an axis at connection stands at an
// end: a trigger at rest, not a stick that happens to be pushed.
constexpr float AT_AN_END = 90.0f;
constexpr float FULL_TRAVEL = 100.0f;

GamepadAxis axisAt(int index) { return static_cast<GamepadAxis>(index); }

} // namespace

GamepadWatch::GamepadWatch(std::unique_ptr<GamepadDevices> devices) : m_devices(std::move(devices)) {}

Control GamepadWatch::controlAt(int index) {
    if (index < GAMEPAD_BUTTON_COUNT)
        return Control::gamepadButton(index);
    // After the buttons, each axis takes two bits, negative direction first: axis_index 3 is axis
    // 1 in its positive direction.
    const int axis_index = index - GAMEPAD_BUTTON_COUNT;
    return Control::gamepadAxis(axisAt(axis_index / 2), axis_index % 2 == 0 ? -1 : 1);
}

void GamepadWatch::readChanges(InputSink& sink, bool focused) {
    m_devices->update();
    for (int pad = 0; pad < GAMEPAD_COUNT; ++pad) {
        const bool connected = m_devices->isConnected(pad);
        if (!connected) {
            if (m_pads[pad].connected)
                disconnect(pad, sink);
            continue;
        }
        if (!m_pads[pad].connected)
            connect(pad, sink);
        // Without the focus the set is empty, so whatever was held is released once; a control
        // still held when the focus returns is pressed anew.
        const Controls down = focused ? readDown(pad) : Controls();
        const Controls changed = down ^ m_pads[pad].down;
        m_pads[pad].down = down;
        for (int i = 0; i < CONTROL_COUNT; ++i)
            if (changed[i])
                sink.gamepad(down[i] ? CONTROL_PRESSED : CONTROL_RELEASED, pad, controlAt(i));
    }
}

void GamepadWatch::reportHeld(InputSink& sink) const {
    for (int pad = 0; pad < GAMEPAD_COUNT; ++pad)
        for (int i = 0; i < CONTROL_COUNT; ++i)
            if (m_pads[pad].down[i])
                sink.gamepad(CONTROL_DOWN, pad, controlAt(i));
}

void GamepadWatch::connect(int pad, InputSink& sink) {
    Pad& state = m_pads[pad];
    // The empty set of held controls makes a button already down at connection count as pressed in
    // the same reading.
    state = Pad();
    state.connected = true;
    for (int axis = 0; axis < GAMEPAD_AXIS_COUNT; ++axis) {
        const float position =
            m_devices->hasAxis(pad, axisAt(axis)) ? m_devices->getAxisPosition(pad, axisAt(axis)) : 0.0f;
        // An axis at -95 is taken to rest at -100; one at -80 keeps the rest 0 and so counts as
        // pushed at once.
        if (std::fabs(position) >= AT_AN_END)
            state.rest[axis] = position > 0.0f ? FULL_TRAVEL : -FULL_TRAVEL;
    }
    LogManager::getInstance().writeLog("GamepadWatch: gamepad %d connected: '%s', %d buttons.", pad,
                                       m_devices->getName(pad).c_str(), m_devices->getButtonCount(pad));
    sink.gamepad(PAD_CONNECTED, pad, Control());
}

void GamepadWatch::disconnect(int pad, InputSink& sink) {
    Pad& state = m_pads[pad];
    // The releases are sent before the state is cleared, since they are read from it.
    for (int i = 0; i < CONTROL_COUNT; ++i)
        if (state.down[i])
            sink.gamepad(CONTROL_RELEASED, pad, controlAt(i));
    state = Pad();
    LogManager::getInstance().writeLog("GamepadWatch: gamepad %d disconnected.", pad);
    sink.gamepad(PAD_DISCONNECTED, pad, Control());
}

GamepadWatch::Controls GamepadWatch::readDown(int pad) const {
    Controls down;
    const int buttons = m_devices->getButtonCount(pad);
    // The button count must not exceed GAMEPAD_BUTTON_COUNT, or buttons would write into the bits
    // of the axes.
    for (int button = 0; button < buttons; ++button)
        down[button] = m_devices->isButtonPressed(pad, button);
    for (int axis = 0; axis < GAMEPAD_AXIS_COUNT; ++axis) {
        if (!m_devices->hasAxis(pad, axisAt(axis)))
            continue;
        const float rest = m_pads[pad].rest[axis];
        const float travel = m_devices->getAxisPosition(pad, axisAt(axis)) - rest;
        // Half of the travel from the rest to the far end: 50 for a stick,
        // 100 for a trigger.
        const float half_way = rest == 0.0f ? FULL_TRAVEL / 2 : FULL_TRAVEL;
        // A stick at -60 has travelled -60 from 0, past -50, and sets the negative bit. A trigger
        // resting at -100 sets the positive bit from position 0 on, where its travel reaches 100.
        down[GAMEPAD_BUTTON_COUNT + 2 * axis] = travel <= -half_way;
        down[GAMEPAD_BUTTON_COUNT + 2 * axis + 1] = travel >= half_way;
    }
    return down;
}

} // namespace ks
