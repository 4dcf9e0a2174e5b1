/*
 * Turns the differences between the current bindings and the game's own into replay facts, and
 * such facts back into bindings. note() writes them, of() reads them from a recording, and play()
 * joins the two: the game's own controls first, the recorded exceptions over them, then a fresh
 * note. play() leaves the input manager ignoring the action settings, so a release() has to
 * follow.
 */
#include "game/RecordedBindings.h"

#include "engine/io/InputManager.h"
#include "engine/io/InputRecording.h"
#include "engine/io/Replay.h"

#include <algorithm>

namespace shooter {

namespace {

const std::string FACT_PREFIX = "action_";

// The game's own controls of the action; null for an action not the game's.
const std::vector<ks::Control>* ownControlsOf(const std::string& action) {
    const std::vector<ActionBinding>& own = gameActions();
    const auto it = std::find_if(own.begin(), own.end(), [&](const ActionBinding& b) { return b.first == action; });
    return it == own.end() ? nullptr : &it->second;
}

} // namespace

void RecordedBindings::note(int loop_step) {
    const ks::ActionMap& actions = ks::InputManager::getInstance().getActions();
    for (const auto& [action, own] : gameActions()) {
        const std::vector<ks::Control>* p_bound = actions.controlsOf(action);
        // An action the map does not know is passed over. The lists are compared in order, so the
        // same controls in another order are noted too.
        if (p_bound && *p_bound != own)
            ks::Replay::getInstance().noteFact(FACT_PREFIX + action, ks::Control::listToText(*p_bound), loop_step);
    }
}

std::vector<ActionBinding> RecordedBindings::of(const ks::InputRecording& recording) {
    std::vector<ActionBinding> bindings;
    for (const ks::RecordedFact& fact : recording.facts) {
        // Facts of other kinds, such as a round's "round", share this list.
        if (fact.step != 0 || !fact.key.starts_with(FACT_PREFIX))
            continue;
        const std::string action = fact.key.substr(FACT_PREFIX.size());
        std::vector<ks::Control> controls;
        std::string unknown;
        if (ownControlsOf(action) && ks::Control::listFromText(fact.value, controls, unknown))
            bindings.emplace_back(action, std::move(controls));
    }
    return bindings;
}

void RecordedBindings::play(int loop_step) {
    ks::InputManager& input = ks::InputManager::getInstance();
    // Set aside before anything is declared, so that the settings cannot override the declarations
    // below.
    input.setActionSettingsUsed(false);
    declareGameActions();
    for (const auto& [action, controls] : of(ks::Replay::getInstance().getRecording()))
        input.declareAction(action, controls);
    note(loop_step);
}

void RecordedBindings::release() { ks::InputManager::getInstance().setActionSettingsUsed(true); }

} // namespace shooter
