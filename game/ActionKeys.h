#pragma once

#include <string>
#include <vector>

namespace shooter {

// The keys bound to one of the game's actions as a player reads them, for
// the screens that list their keys: "P or Esc" for the pause with the game's
// own keys, or whatever the settings bound instead; "none" when no key is.
std::string keysOf(const std::string& action);
// The same keys one by one, in the order of the binding; empty when none is.
std::vector<std::string> keyNamesOf(const std::string& action);

} // namespace shooter
