#pragma once

#include "engine/core/Control.h"
#include "engine/io/EventAction.h"

#include <functional>
#include <string>
#include <vector>

namespace ks {

/// A game's named actions ("left", "fire", "pause"), the controls bound to
/// each, and what each action did in the step's input. The input manager
/// keeps one: it hands every control that went down, came up or is held to
/// trigger, which turns it into an action event for each action bound to
/// that control, and it starts each step's input with beginStep.
///
/// Actions are found by name in a short list: a game has a handful of them.
class ActionMap {
public:
    /// Declares an action bound to the controls, or binds a declared one
    /// anew; the order of first declaration stays. 0, or -1 when the name
    /// is not fit for a settings file (empty, or holding anything but
    /// letters, digits, "_" and "-").
    int declare(const std::string& name, std::vector<Control> controls);
    /// The controls of the action; null when it was not declared.
    const std::vector<Control>* controlsOf(const std::string& name) const;
    /// The names of the declared actions, in the order of declaration.
    std::vector<std::string> getNames() const;

    /// Forgets what the actions did in the last step's input.
    void beginStep();
    /// Hands deliver one action event for every action bound to the control,
    /// in the order the actions were declared, and notes each for the
    /// queries below.
    void trigger(Control control, ActionPhase phase, const std::function<void(const EventAction&)>& deliver);

    /// @name What an action did in the step's input
    /// Each true when one of the action's controls did it since beginStep;
    /// false for an action not declared.
    /// @{

    /// A control of the action went down.
    bool wasPressed(const std::string& name) const { return phaseSeen(name, ACTION_PRESSED); }
    /// A control of the action is held.
    bool isHeld(const std::string& name) const { return phaseSeen(name, ACTION_HELD); }
    /// A control of the action came up.
    bool wasReleased(const std::string& name) const { return phaseSeen(name, ACTION_RELEASED); }
    /// @}

private:
    struct Action {
        std::string name;
        std::vector<Control> controls;
        // By ActionPhase: whether the step's input has done it.
        bool seen[3] = {false, false, false};
    };

    Action* find(const std::string& name);
    const Action* find(const std::string& name) const;
    bool phaseSeen(const std::string& name, ActionPhase phase) const;

    std::vector<Action> m_actions;
};

} // namespace ks
