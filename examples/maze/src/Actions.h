#pragma once

#include <string>

// The game's actions. The objects ask for these names, never for keys, so
// that a player can bind them to other keys or a gamepad's controls in the
// settings file ("action_left:J|PAD_X-,").
inline const std::string LEFT_ACTION = "left";
inline const std::string RIGHT_ACTION = "right";
inline const std::string UP_ACTION = "up";
inline const std::string DOWN_ACTION = "down";
inline const std::string PAUSE_ACTION = "pause";
inline const std::string QUIT_ACTION = "quit";
inline const std::string PLAY_ACTION = "play";
// Leaves the screen after a game early.
inline const std::string LEAVE_ACTION = "leave";

// Names every action with the keys and gamepad controls it has unless the
// settings say otherwise.
void declareActions();
