#pragma once

// Hands the game chosen random numbers instead of the engine's generator
// while it lives: every draw returns the current value, which the test may
// change, or, with a filter, the generator's own numbers passed through it.
#include "engine/core/Random.h"

class ScriptedRandom {
public:
    explicit ScriptedRandom(int value) {
        s_value = value;
        ks::setRandomSource([] { return s_value; });
    }
    // The generator's own sequence, each number mapped by the filter.
    explicit ScriptedRandom(int (*filter)(int)) {
        s_filter = filter;
        ks::setRandomSource([] { return s_filter(nextGenerated()); });
    }
    ~ScriptedRandom() { ks::setRandomSource(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void set(int value) { s_value = value; }

private:
    static int nextGenerated() {
        ks::setRandomSource(nullptr);
        const int value = ks::randomInt();
        ks::setRandomSource([] { return s_filter(nextGenerated()); });
        return value;
    }

    static inline int s_value = 0;
    static inline int (*s_filter)(int) = nullptr;
};
