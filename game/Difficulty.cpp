/*
 * Keeps one constant rule set per difficulty and maps a difficulty to its rules, its name or its
 * neighbour. The sets last for the whole program, so an object may hold the reference rulesOf
 * returns for as long as it lives.
 */
#include "game/Difficulty.h"

#include <string>

namespace shooter {

namespace {

// Normal's numbers are the game's own since its first version.
constexpr DifficultyRules EASY_RULES{60, 0.998f, 0.99f, 0.985f, 0.7f, 20000, 5};
constexpr DifficultyRules NORMAL_RULES{30, 0.995f, 0.98f, 0.97f, 1.0f, 50000, 3};
constexpr DifficultyRules HARD_RULES{18, 0.99f, 0.96f, 0.94f, 1.35f, 80000, 2};

// Indexed by the enum's value, so the order here must follow Difficulty's declaration.
constexpr const char* NAMES[] = {"easy", "normal", "hard"};

} // namespace

const DifficultyRules& rulesOf(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::EASY: return EASY_RULES;
    case Difficulty::HARD: return HARD_RULES;
    case Difficulty::NORMAL: break;
    }
    return NORMAL_RULES;
}

const char* nameOf(Difficulty difficulty) { return NAMES[static_cast<int>(difficulty)]; }

// Only an exact match counts; on false the caller's difficulty keeps its old value.
bool difficultyNamed(const char* name, Difficulty& difficulty) {
    for (Difficulty level : {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD})
        if (std::string(name) == nameOf(level)) {
            difficulty = level;
            return true;
        }
    return false;
}

Difficulty harder(Difficulty difficulty) {
    return difficulty == Difficulty::EASY ? Difficulty::NORMAL : Difficulty::HARD;
}

Difficulty easier(Difficulty difficulty) {
    return difficulty == Difficulty::HARD ? Difficulty::NORMAL : Difficulty::EASY;
}

} // namespace shooter
