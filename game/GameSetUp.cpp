#include "engine/core/GameSetUp.h"

void gameSetUp() {
}
