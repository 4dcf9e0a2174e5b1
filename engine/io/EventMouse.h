#pragma once

#include "engine/core/Event.h"
#include "engine/core/InputCodes.h"
#include "engine/core/Vector.h"

namespace ks {

/// Sent by the input manager. The position is in spaces counted from the
/// window's top-left corner; the view's place in the world is not added.
class EventMouse : public Event {
public:
    /// The type name (MOUSE_EVENT), by which as<EventMouse>() knows the event.
    static inline const std::string& TYPE = MOUSE_EVENT;

    /// A mouse event with no action, no button and the position (0, 0).
    EventMouse();

    /// What the mouse did.
    MouseAction getMouseAction() const { return m_mouse_action; }
    /// Sets what the mouse did.
    void setMouseAction(MouseAction action) { m_mouse_action = action; }
    /// The button concerned.
    MouseButton getMouseButton() const { return m_mouse_button; }
    /// Sets the button concerned.
    void setMouseButton(MouseButton button) { m_mouse_button = button; }
    /// The pointer's position, in spaces from the window's top-left corner.
    Vector getMousePosition() const { return m_mouse_position; }
    /// Sets the pointer's position.
    void setMousePosition(Vector position) { m_mouse_position = position; }

private:
    MouseAction m_mouse_action = UNDEFINED_MOUSE_ACTION;
    MouseButton m_mouse_button = MouseButton::UNDEFINED_MOUSE_BUTTON;
    Vector m_mouse_position;
};

} // namespace ks
