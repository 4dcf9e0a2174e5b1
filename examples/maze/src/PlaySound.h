#pragma once

#include <string>

// Plays the sound loaded under the label once. A sound that did not load
// (a missing file, or no audio device) is skipped: the game plays on silently.
void playSound(const std::string& label);
