#pragma once

#include <string>

// The level. Its layout is a text picture in the data folder, one character
// per cell of the screen, so the maze can be redrawn in a text editor:
//
//     #  a wall          .  a pellet        (blank) an empty corridor
//     P  the player      F  a foe
//
// The picture's first row is drawn below the score display, which takes
// the top three rows of the screen.

// Reads the picture and creates the level's objects: walls, pellets, foes,
// the player, the score display and the pause. 0, or -1 (with a log line, and nothing
// created) when the file cannot be read or has no player.
int buildMaze(const std::string& filename);

// Hands every object of the level to the world for deletion at the end of
// this step.
void clearMaze();
