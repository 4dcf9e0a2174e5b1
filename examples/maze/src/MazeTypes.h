#pragma once

#include "engine/core/Box.h"

#include <string>

// The type names of the game's objects. The world can list objects by type,
// and a collision handler tells what it ran into by the other object's type.
inline const std::string TITLE_TYPE = "Title";
inline const std::string WALL_TYPE = "Wall";
inline const std::string PELLET_TYPE = "Pellet";
inline const std::string PLAYER_TYPE = "Player";
inline const std::string FOE_TYPE = "Foe";
inline const std::string SCORE_TYPE = "Score";
inline const std::string GAME_END_TYPE = "GameEnd";
inline const std::string PAUSE_TYPE = "Pause";

// The heads-up display's label; the player's points are sent to the view
// object that carries it.
inline const std::string SCORE_LABEL = "Score";

// Every object of the maze fills one character cell. Its box is a little
// smaller than the cell, because boxes that merely touch count as
// colliding: with whole-cell boxes the player would hit the walls beside
// every corridor it walks along.
inline ks::Box cellBox() { return ks::Box(ks::Vector(-0.4f, -0.4f), 0.8f, 0.8f); }
