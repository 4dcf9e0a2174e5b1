#pragma once

// The simple player of whole games, driving the game through the tests'
// game driver.
#include "tests/support/GameDriver.h"
#include "tools/support/GameBot.h"

namespace kstest {

using Bot = GameBot<GameDriver>;

} // namespace kstest
