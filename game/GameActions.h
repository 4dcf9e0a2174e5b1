#pragma once

#include "engine/core/Control.h"

#include <string>
#include <utility>
#include <vector>

namespace shooter {

// The game's actions, by name: what the player does, whatever the keys,
// buttons or gamepad controls bound to it. The settings file rebinds them
// ("action_fire:C|PAD_BUTTON0,").
inline const std::string LEFT_ACTION = "left";
inline const std::string RIGHT_ACTION = "right";
inline const std::string UP_ACTION = "up";
inline const std::string DOWN_ACTION = "down";
inline const std::string FIRE_ACTION = "fire";
inline const std::string BOMB_ACTION = "bomb";
// Slows the ship down and narrows its volley while held.
inline const std::string SLOW_ACTION = "slow";
// Turns the slow mode on and off: for terminals that report no key
// releases, where Shift alone sends nothing and a held key cannot be told
// from a tapped one.
inline const std::string SLOW_TOGGLE_ACTION = "slow_toggle";
inline const std::string PAUSE_ACTION = "pause";
// Ends a game, or the program on the title screen.
inline const std::string QUIT_ACTION = "quit";
// The title screen's: a new game, and the last game played back.
inline const std::string START_ACTION = "start";
inline const std::string REPLAY_ACTION = "replay";
// Also the title screen's: a practice game at the boss, and the high-score
// page shown or hidden. Left and right choose the difficulty there.
inline const std::string PRACTICE_ACTION = "practice";
inline const std::string SCORES_ACTION = "scores";
// Stops the last game's replay while it plays.
inline const std::string STOP_REPLAY_ACTION = "stop_replay";
// Opens the options screen from the title, and closes it again.
inline const std::string OPTIONS_ACTION = "options";
// On the options screen: sets the chosen line's key, or resets the keys.
inline const std::string CHOOSE_ACTION = "choose";

// An action and the controls bound to it.
using ActionBinding = std::pair<std::string, std::vector<ks::Control>>;

// Every action with the game's own controls, in the order of declaration:
// the keys the game has always had, and a gamepad's stick, directional pad
// and buttons.
const std::vector<ActionBinding>& gameActions();
// Declares every action with the game's own controls.
void declareGameActions();

} // namespace shooter
