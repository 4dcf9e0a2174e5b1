#pragma once

#include "engine/core/Event.h"

namespace ks {

/// Sent by the input manager when its window gains or loses the keyboard
/// focus, as when the person switches to another program and back. While the
/// window lacks the focus, held keys and buttons are not reported, so a game
/// may want to pause; the engine itself leaves that to the game.
class EventFocus : public Event {
public:
    /// The type name (FOCUS_EVENT), by which as<EventFocus>() knows the event.
    static inline const std::string& TYPE = FOCUS_EVENT;

    /// A focus event saying whether the window has the focus.
    explicit EventFocus(bool has_focus = false);

    /// Whether the window has the focus from now on.
    bool hasFocus() const { return m_has_focus; }
    /// Sets whether the window has the focus.
    void setFocus(bool has_focus) { m_has_focus = has_focus; }

private:
    bool m_has_focus;
};

} // namespace ks
