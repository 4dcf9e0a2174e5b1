#include "TitleScreen.h"

#include "engine/app/GameSetUp.h"
#include "engine/presentation/ResourceManager.h"

namespace {

struct Asset {
    bool is_sound;
    const char* label;
    const char* file;
};

// Every sprite and sound of the game, loaded once at start-up under the
// labels the objects ask for. The paths are relative to the data folder
// the game runs in.
const Asset ASSETS[] = {
    {false, "title", "sprites/title-spr.txt"},   {false, "wall", "sprites/wall-spr.txt"},
    {false, "pellet", "sprites/pellet-spr.txt"}, {false, "player", "sprites/player-spr.txt"},
    {false, "foe", "sprites/foe-spr.txt"},       {false, "won", "sprites/won-spr.txt"},
    {false, "lost", "sprites/lost-spr.txt"},     {true, "eat", "sfx/eat.wav"},
    {true, "caught", "sfx/caught.wav"},          {true, "won", "sfx/won.wav"},
};

} // namespace

// Called by the engine once it has started, before the game loop runs.
// A file that fails to load is reported in the log by the resource manager;
// the game runs on without it (an object without its sprite draws nothing).
void gameSetUp() {
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    for (const Asset& asset : ASSETS) {
        if (asset.is_sound)
            resources.loadSound(asset.file, asset.label);
        else
            resources.loadSprite(asset.file, asset.label);
    }
    new TitleScreen;
}
