#include "engine/app/GameSetUp.h"
#include "engine/app/RunGame.h"

// The name of the game's installed data and state folders; a game that does
// not define it goes by the name of its program file.
#ifndef KESTRUNE_GAME_NAME
#define KESTRUNE_GAME_NAME ""
#endif

// The program entry of Kestrune::main: the whole program is runGame's (see
// engine/app/RunGame.h for its options and exit statuses), with the game's
// gameSetUp() as its set-up.
int main(int argc, char** argv) { return ks::runGame(argc, argv, gameSetUp, KESTRUNE_GAME_NAME); }
