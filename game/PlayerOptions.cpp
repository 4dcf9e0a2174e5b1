/*
 * Keeps the chosen volumes, mute and bindings, turns them into attribute text and back, and hands
 * them to the resource and input managers. The setters and bind() only change stored values;
 * nothing is heard or bound until apply() runs. parse() checks action names against the input
 * manager, so the game's actions must be declared before it is called.
 */
#include "game/PlayerOptions.h"

#include "engine/core/AttributeText.h"
#include "engine/io/InputManager.h"
#include "engine/presentation/ResourceManager.h"
#include "game/GameActions.h"

#include <algorithm>
#include <cctype>

namespace shooter {

namespace {

const std::string MUSIC_VOLUME_KEY = "music_volume";
const std::string SOUND_VOLUME_KEY = "sound_volume";
const std::string MUTE_KEY = "mute";
const std::string ACTION_PREFIX = "action_";

int clampedVolume(int percent) { return std::clamp(percent, 0, PlayerOptions::MAX_VOLUME); }

// A volume as written: digits only, at most MAX_VOLUME.
bool readVolume(const std::string& text, int& percent) {
    // Three digits at most keep std::stoi in range; signs, spaces and decimal points fail the
    // digit test. "250" passes here and is refused by the limit below, with percent already
    // written.
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    percent = std::stoi(text);
    return percent <= PlayerOptions::MAX_VOLUME;
}

// The cast comes first because a whole-number division would turn 80 / 100 into 0 instead of 0.8.
float fractionOf(int percent) { return static_cast<float>(percent) / PlayerOptions::MAX_VOLUME; }

} // namespace

void PlayerOptions::setMusicVolume(int percent) { m_music_volume = clampedVolume(percent); }

void PlayerOptions::setSoundVolume(int percent) { m_sound_volume = clampedVolume(percent); }

void PlayerOptions::bind(const std::string& action, std::vector<ks::Control> controls) {
    for (Binding& binding : m_bindings)
        if (binding.first == action) {
            // An action already bound keeps its place in the list and gets no second entry, so the
            // last binding wins.
            binding.second = std::move(controls);
            return;
        }
    m_bindings.emplace_back(action, std::move(controls));
}

std::string PlayerOptions::toText() const {
    std::string text = MUSIC_VOLUME_KEY + ":" + ks::toString(m_music_volume) + ",\n";
    text += SOUND_VOLUME_KEY + ":" + ks::toString(m_sound_volume) + ",\n";
    text += MUTE_KEY + ":" + ks::toString(m_muted) + ",\n";
    for (const auto& [action, controls] : m_bindings)
        text += ACTION_PREFIX + action + ":" + ks::Control::listToText(controls) + ",\n";
    return text;
}

int PlayerOptions::parse(const std::string& text, std::string& error) {
    // Reading goes into a fresh object, so an error halfway leaves this one untouched, and an
    // option absent from the text gets its default rather than its present value.
    PlayerOptions read;
    ks::parseAttributes(text);
    for (const ks::AttributeItem& item : ks::parsedAttributes()) {
        const std::string key(item.key), value(item.value);
        if (key == MUSIC_VOLUME_KEY || key == SOUND_VOLUME_KEY) {
            int percent = 0;
            if (!readVolume(value, percent)) {
                error = key + " '" + value + "' is no volume from 0 to " + std::to_string(MAX_VOLUME);
                return -1;
            }
            (key == MUSIC_VOLUME_KEY ? read.m_music_volume : read.m_sound_volume) = percent;
        } else if (key == MUTE_KEY) {
            if (value != "true" && value != "false") {
                error = "mute '" + value + "' is neither true nor false";
                return -1;
            }
            read.m_muted = value == "true";
        } else if (key.starts_with(ACTION_PREFIX) && key.size() > ACTION_PREFIX.size()) {
            // The bare prefix names no action and falls through to the unknown-option error.
            const std::string action = key.substr(ACTION_PREFIX.size());
            if (!ks::InputManager::getInstance().getActions().controlsOf(action)) {
                error = "the game has no action '" + action + "'";
                return -1;
            }
            std::vector<ks::Control> controls;
            std::string unknown;
            if (!ks::Control::listFromText(value, controls, unknown)) {
                error = key + ": no control is named '" + unknown + "'";
                return -1;
            }
            read.bind(action, std::move(controls));
        } else {
            error = "no option is named '" + key + "'";
            return -1;
        }
    }
    *this = std::move(read);
    return 0;
}

void PlayerOptions::apply(bool with_keys) const {
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    // Muting sends 0 but keeps the stored percentages, so unmuting brings back the old volumes.
    resources.setMusicVolume(m_muted ? 0.0f : fractionOf(m_music_volume));
    resources.setSoundVolume(m_muted ? 0.0f : fractionOf(m_sound_volume));
    if (!with_keys)
        return;
    // The game's own controls go first: this resets actions no longer bound here, and the loop
    // then replaces those that are.
    declareGameActions();
    ks::InputManager& input = ks::InputManager::getInstance();
    for (const auto& [action, controls] : m_bindings)
        input.declareAction(action, controls);
}

} // namespace shooter
