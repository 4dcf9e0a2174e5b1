#pragma once

namespace shooter {

// How a round ended and what it came to: what the end screen is given to
// show, and what a replay checks.
struct RoundResult {
    enum class Outcome {
        // The last ship was lost.
        LOST,
        // The boss fell.
        WON,
        // The player ended the game with Q.
        ENDED,
    };

    Outcome outcome = Outcome::LOST;
    int score = 0;
    // The spare ships left.
    int lives = 0;
    // Whether the score went to the high-score table at all: a game played
    // back from a replay was played before, and a practice game enters
    // nothing.
    bool kept = false;
    // The score's place in the table (0 for the best), or -1 when it is not
    // among the ten best or was not kept.
    int place = -1;
    bool practice = false;
};

} // namespace shooter
