#pragma once

#include "engine/core/Control.h"
#include "engine/core/Event.h"
#include "engine/core/InputCodes.h"

namespace ks {

/// Sent by the input manager when a gamepad is connected or disconnected,
/// and for a button or an axis direction of a connected pad that went down,
/// came up, or is held (every step while it is, as held keys are). An axis
/// counts as pushed one way once it is past half of its travel from where
/// it rests.
class EventGamepad : public Event {
public:
    /// The type name (GAMEPAD_EVENT), by which as<EventGamepad>() knows the event.
    static inline const std::string& TYPE = GAMEPAD_EVENT;

    /// A gamepad event with what happened, on which pad (from 0), and the
    /// control concerned (none for a connection or disconnection).
    explicit EventGamepad(GamepadAction action = UNDEFINED_GAMEPAD_ACTION, int pad = -1, Control control = Control());

    /// What happened.
    GamepadAction getGamepadAction() const { return m_action; }
    /// The pad it happened on, from 0 to GAMEPAD_COUNT - 1.
    int getPad() const { return m_pad; }
    /// The button or axis direction concerned; none for a connection or a
    /// disconnection.
    Control getControl() const { return m_control; }

private:
    GamepadAction m_action;
    int m_pad;
    Control m_control;
};

} // namespace ks
