#pragma once

#include <string>

namespace shooter {

// The type strings by which the game's objects recognise each other: the
// bullet rules, the bomb and the game-over clean-up compare them.
inline const std::string PLAYER_TYPE = "Player";
inline const std::string PLAYER_HITBOX_TYPE = "PlayerHitbox";
inline const std::string BULLET_TYPE = "Bullet";
inline const std::string HERO_BULLET_TYPE = "HeroBullet";
inline const std::string ENEMY_TYPE = "Enemy";
inline const std::string ENEMY_MANAGER_TYPE = "EnemyManager";
inline const std::string BOSS_TYPE = "Boss";
inline const std::string GAME_START_TYPE = "GameStart";
inline const std::string GAME_OVER_TYPE = "GameOver";
inline const std::string PAUSE_SCREEN_TYPE = "PauseScreen";
inline const std::string OPTIONS_SCREEN_TYPE = "OptionsScreen";
inline const std::string VIEW_OBJECT_TYPE = "ViewObject";

} // namespace shooter
