#pragma once

#include <string>

// The keys bound to one of the game's actions as a player reads them, for
// the screens that list their keys: "P or Esc" for the pause with the game's
// own keys, or whatever the settings bound instead; "none" when no key is.
std::string keysOf(const std::string& action);
