#pragma once

#include "engine/core/Control.h"
#include "engine/core/Event.h"

#include <string>

namespace ks {

/// What a control did for an action, as a key does: the same numbers as
/// KEY_PRESSED, KEY_RELEASED and KEY_DOWN.
enum ActionPhase : int {
    ACTION_PRESSED = 0, ///< a control of the action went down
    ACTION_RELEASED,    ///< it came up
    ACTION_HELD,        ///< it is held; sent every step while it is
};

/// Sent by the input manager for one of the game's named actions (see
/// InputManager::declareAction) whenever a control bound to it goes down,
/// comes up or is held. It follows the key, mouse or gamepad event that
/// caused it, so that a game sees its input in the order it came; an
/// input bound to several actions gives one event for each, in the order
/// the actions were declared.
class EventAction : public Event {
public:
    /// The type name (ACTION_EVENT), by which as<EventAction>() knows the event.
    static inline const std::string& TYPE = ACTION_EVENT;

    /// An action event: which action, what happened to it, and through
    /// which control.
    EventAction(std::string action = std::string(), ActionPhase phase = ACTION_PRESSED, Control control = Control());

    /// The action's name, as the game declared it.
    const std::string& getAction() const { return m_action; }
    /// What happened to it.
    ActionPhase getPhase() const { return m_phase; }
    /// The control that did it.
    Control getControl() const { return m_control; }

private:
    std::string m_action;
    ActionPhase m_phase;
    Control m_control;
};

} // namespace ks
