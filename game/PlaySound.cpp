/*
 * Finds the label's sound anew on each call and skips a null result.
 */
#include "game/PlaySound.h"

#include "engine/presentation/ResourceManager.h"

namespace shooter {

void playSound(const std::string& label) {
    if (ks::Sound* p_sound = ks::ResourceManager::getInstance().getSound(label))
        p_sound->play(false);
}

} // namespace shooter
