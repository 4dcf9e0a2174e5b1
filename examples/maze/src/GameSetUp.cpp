#include "Actions.h"
#include "TitleScreen.h"

#include "engine/app/GameSetUp.h"
#include "engine/presentation/ResourceManager.h"

namespace {

// A file of the data folder (the folder the game runs in) and the label
// under which the objects ask for it.
struct Asset {
    const char* label;
    const char* file;
};

const Asset SPRITES[] = {
    {"title", "sprites/title-spr.txt"},   // the title screen's art
    {"pellet", "sprites/pellet-spr.txt"}, // one pellet
    {"player", "sprites/player-spr.txt"}, // two frames: the player chomps
    {"foe", "sprites/foe-spr.txt"},       // two frames: a foe wobbles
    {"won", "sprites/won-spr.txt"},       // the art after a won game
    {"lost", "sprites/lost-spr.txt"},     // the art after a lost one
};

const Asset SOUNDS[] = {
    {"eat", "sfx/eat.wav"},
    {"caught", "sfx/caught.wav"},
    {"won", "sfx/won.wav"},
};

} // namespace

// Called by the engine once it has started, before the game loop runs: the
// sprites and sounds are loaded once, here, and the title screen made. A
// file that fails to load is reported in the log by the resource manager;
// the game runs on without it (an object without its sprite draws nothing).
void gameSetUp() {
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    for (const Asset& sprite : SPRITES)
        resources.loadSprite(sprite.file, sprite.label);
    for (const Asset& sound : SOUNDS)
        resources.loadSound(sound.file, sound.label);
    declareActions();
    new TitleScreen;
}
