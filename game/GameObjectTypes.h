#pragma once

// The type strings by which the game's objects recognise each other: the
// bullet rules, the bomb and the game-over clean-up compare them.
inline constexpr const char* PLAYER_TYPE = "Player";
inline constexpr const char* PLAYER_HITBOX_TYPE = "PlayerHitbox";
inline constexpr const char* BULLET_TYPE = "Bullet";
inline constexpr const char* HERO_BULLET_TYPE = "HeroBullet";
inline constexpr const char* ENEMY_TYPE = "Enemy";
inline constexpr const char* ENEMY_MANAGER_TYPE = "EnemyManager";
inline constexpr const char* BOSS_TYPE = "Boss";
inline constexpr const char* GAME_START_TYPE = "GameStart";
inline constexpr const char* GAME_OVER_TYPE = "GameOver";
inline constexpr const char* PAUSE_SCREEN_TYPE = "PauseScreen";
inline constexpr const char* VIEW_OBJECT_TYPE = "ViewObject";
