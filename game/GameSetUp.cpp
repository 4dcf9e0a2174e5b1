#include "engine/app/GameSetUp.h"

#include "engine/io/Replay.h"
#include "engine/presentation/ResourceManager.h"
#include "game/GameActions.h"
#include "game/GameStart.h"
#include "game/OptionsFile.h"
#include "game/ReplayControls.h"

#include <utility>

namespace shooter {
namespace {

enum class AssetKind { SPRITE, SOUND, MUSIC };

struct Asset {
    AssetKind kind;
    const char* label;
    const char* file;
};

// Every asset the game uses, loaded once at start-up in this order. The
// paths are relative to the folder the game runs in.
const Asset ASSETS[] = {
    {AssetKind::SPRITE, "player", "sprites/player-chr.txt"},
    {AssetKind::SPRITE, "enemy", "sprites/enemy-chr.txt"},
    {AssetKind::SPRITE, "boss", "sprites/boss-chr.txt"},
    {AssetKind::SPRITE, "bullet", "sprites/bullet-spr.txt"},
    {AssetKind::SPRITE, "herobullet", "sprites/hero-bullet-spr.txt"},
    {AssetKind::SPRITE, "explosion", "sprites/explosion-spr.txt"},
    {AssetKind::SPRITE, "gamestart", "sprites/gamestart-spr.txt"},
    {AssetKind::SPRITE, "gameover", "sprites/gameover-spr.txt"},
    {AssetKind::SPRITE, "circleflashbullet", "sprites/circle-flash-bullet-spr.txt"},
    {AssetKind::SPRITE, "PlayerHitbox", "sprites/hitbox-spr.txt"},
    {AssetKind::SPRITE, "Star", "sprites/star-spr.txt"},
    {AssetKind::SPRITE, "SimpleBullet", "sprites/simple-bullet-spr.txt"},
    {AssetKind::SPRITE, "youwon", "sprites/youwon-spr.txt"},
    {AssetKind::SOUND, "fire", "sfx/plst00.wav"},
    {AssetKind::SOUND, "enemyhit", "sfx/tan00.wav"},
    {AssetKind::SOUND, "playerhit", "sfx/pldead00.wav"},
    {AssetKind::SOUND, "bomb", "sfx/enep00.wav"},
    {AssetKind::SOUND, "bossdown", "sfx/enep01.wav"},
    {AssetKind::MUSIC, "music", "music/necrofantasia-bk.ogg"},
};

int load(const Asset& asset) {
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    switch (asset.kind) {
    case AssetKind::SPRITE: return resources.loadSprite(asset.file, asset.label);
    case AssetKind::SOUND: return resources.loadSound(asset.file, asset.label);
    case AssetKind::MUSIC: return resources.loadMusic(asset.file, asset.label);
    }
    return -1;
}

// Tries every asset, whatever became of the ones before: a missing file is
// reported by the resource manager and leaves its objects without a sprite
// or silent. The result is that of the last load, the music.
int loadResources() {
    int result = 0;
    for (const Asset& asset : ASSETS)
        result = load(asset);
    return result;
}

} // namespace
} // namespace shooter

// The engine's entry into the game, outside the game's namespace because the
// engine's main calls it by this name.
void gameSetUp() {
    shooter::loadResources();
    shooter::declareGameActions();
    shooter::PlayerOptions options;
    shooter::OptionsFile().load(options);
    // A recording played back (--replay, --verify) means what its keys meant
    // when it was made: the title binds the keys it noted in the player's
    // place (LastGameReplay::programStarts); the volumes are the player's.
    options.apply(ks::Replay::getInstance().getMode() != ks::Replay::PLAYING);
    shooter::ReplayControls::install();
    new shooter::GameStart(std::move(options));
}
