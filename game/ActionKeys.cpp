/*
 * Turns the controls bound to an action into words for the screen. keyNamesOf() looks the action
 * up, keeps the keyboard controls and passes each name through plainName(); keysOf() joins the
 * result into one phrase.
 */
#include "game/ActionKeys.h"

#include "engine/io/InputManager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace shooter {

namespace {

// Names shorter or plainer than the settings' own; other keys keep those.
const std::pair<const char*, const char*> PLAIN_NAMES[] = {
    {"ESCAPE", "Esc"},       {"LEFTSHIFT", "Shift"}, {"RIGHTSHIFT", "Shift"}, {"LEFTARROW", "Left"},
    {"RIGHTARROW", "Right"}, {"UPARROW", "Up"},      {"DOWNARROW", "Down"},   {"RETURN", "Enter"},
    {"SPACE", "Space"},      {"COMMA", ","},         {"PERIOD", "."},
};

std::string plainName(const std::string& name) {
    for (const auto& [settings_name, plain] : PLAIN_NAMES)
        if (name == settings_name)
            return plain;
    // A key missing from the table, such as a letter, passes through unchanged.
    return name;
}

} // namespace

std::vector<std::string> keyNamesOf(const std::string& action) {
    const std::vector<ks::Control>* p_controls = ks::InputManager::getInstance().getActions().controlsOf(action);
    std::vector<std::string> names;
    // A null list, like one without keyboard controls, gives an empty result.
    if (p_controls)
        for (const ks::Control& control : *p_controls)
            if (control.getDevice() == ks::Control::KEY) {
                const std::string name = plainName(control.getName());
                // Compared after renaming, so LEFTSHIFT and RIGHTSHIFT together list "Shift" once.
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
            }
    return names;
}

std::string keysOf(const std::string& action) {
    const std::vector<std::string> names = keyNamesOf(action);
    if (names.empty())
        return "none";
    std::string text = names[0];
    // Only the last name gets " or ": A, B and C become "A, B or C".
    for (std::size_t i = 1; i < names.size(); ++i)
        text += (i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

} // namespace shooter
