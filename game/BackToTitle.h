#pragma once

#include <functional>

namespace shooter {

// Clears a finished game out of the world and hands over to the title
// screen: the game's objects are marked for deletion, and the title screen
// comes back. Objects it leaves alone go by themselves: a hitbox with its
// ship, the ship's centre shots when they leave the world, explosions when
// they have played.
void backToTitle();

// What brings the title screen back; the title screen sets it for as long as
// it lives, and clears it (empty) as it goes.
void setTitleReturn(std::function<void()> title_return);

} // namespace shooter
