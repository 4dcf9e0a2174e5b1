#pragma once

namespace shooter {

// How hard a round is, chosen on the title screen. Normal is the game as it
// has always been; Easy and Hard change only how often the enemies fire,
// how fast the enemies' and the boss's shots fly, the boss's health and the
// spare ships.
enum class Difficulty { EASY, NORMAL, HARD };

// The rules a difficulty sets.
struct DifficultyRules {
    // The steps an enemy waits after its last shot before it may fire again.
    int enemy_fire_interval;
    // Once it may, an enemy fires each step by one draw from 0 to 1: a fan
    // of nine above fan_above, a spread of four above spread_above, a single
    // shot above single_above.
    float fan_above;
    float spread_above;
    float single_above;
    // The enemies' and the boss's shots fly at their patterns' speeds times
    // this.
    float shot_speed;
    int boss_health;
    // The spare ships a round starts with.
    int lives;
};

const DifficultyRules& rulesOf(Difficulty difficulty);
// Its name in lower case, as the title shows it and a replay notes it.
const char* nameOf(Difficulty difficulty);
// The level with the name, or false.
bool difficultyNamed(const char* name, Difficulty& difficulty);
// The next level up or down, staying at the ends.
Difficulty harder(Difficulty difficulty);
Difficulty easier(Difficulty difficulty);

} // namespace shooter
