/*
 * Ignores the command line, calls gameSetUp and exits with 0 once it returns.
 */
#include "engine/core/GameSetUp.h"

int main(int, char**) {
    gameSetUp();
    return 0;
}
