/*
 * Keeps the game's actions in a vector in the order of declaration and finds them by a linear
 * search on the name. trigger matches one control against each action's list, marks the phase in
 * that action's seen flags and hands out an event; the queries read those flags until beginStep
 * clears them.
 */
#include "engine/io/ActionMap.h"

#include <algorithm>
#include <cctype>

namespace ks {

namespace {

// Letters, digits, "_" and "-": a name that the settings' "action_NAME" key
// can carry, since blanks, ":" and "," have meanings there.
bool isFitName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '-'; });
}

} // namespace

int ActionMap::declare(const std::string& name, std::vector<Control> controls) {
    if (!isFitName(name))
        return -1;
    // Binding anew replaces only the controls, so the action keeps its place and what it has
    // already done this step.
    if (Action* p_action = find(name))
        p_action->controls = std::move(controls);
    else
        m_actions.push_back({name, std::move(controls)});
    return 0;
}

const std::vector<Control>* ActionMap::controlsOf(const std::string& name) const {
    const Action* p_action = find(name);
    return p_action ? &p_action->controls : nullptr;
}

std::vector<std::string> ActionMap::getNames() const {
    std::vector<std::string> names;
    for (const Action& action : m_actions)
        names.push_back(action.name);
    return names;
}

void ActionMap::beginStep() {
    for (Action& action : m_actions)
        std::fill(std::begin(action.seen), std::end(action.seen), false);
}

void ActionMap::trigger(Control control, ActionPhase phase, const std::function<void(const EventAction&)>& deliver) {
    // By index: a handler may declare actions while it runs.
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        const std::vector<Control>& controls = m_actions[i].controls;
        if (std::find(controls.begin(), controls.end(), control) == controls.end())
            continue;
        // Marked before delivery, so a handler that asks about the action already sees it. The
        // flags add up: a control pressed and released within one step leaves both set.
        m_actions[i].seen[phase] = true;
        // The event gets its own copy of the name, since a handler that declares an action may
        // reallocate m_actions.
        deliver(EventAction(m_actions[i].name, phase, control));
    }
}

ActionMap::Action* ActionMap::find(const std::string& name) {
    for (Action& action : m_actions)
        if (action.name == name)
            return &action;
    return nullptr;
}

const ActionMap::Action* ActionMap::find(const std::string& name) const {
    return const_cast<ActionMap*>(this)->find(name);
}

bool ActionMap::phaseSeen(const std::string& name, ActionPhase phase) const {
    const Action* p_action = find(name);
    return p_action && p_action->seen[phase];
}

} // namespace ks
