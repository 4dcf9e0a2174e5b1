#pragma once

#include <string>

namespace shooter {

// Plays the sound effect loaded under the label once. A sound that was not
// loaded is skipped: the game runs on, silent, without its sound files.
void playSound(const std::string& label);

} // namespace shooter
