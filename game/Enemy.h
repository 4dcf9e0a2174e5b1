#pragma once

#include "engine/world/Object.h"
#include "game/Difficulty.h"
#include "game/Drift.h"

namespace shooter {

// The common foe: a solid ship that drifts about at random and, once some
// steps have passed since its last shot (30 on Normal), now and then fires
// a single shot, a spread of four or a fan of nine downwards.
class Enemy : public ks::Object {
public:
    explicit Enemy(const DifficultyRules& rules = rulesOf(Difficulty::NORMAL));

    int eventHandler(const ks::Event* p_event) override;

private:
    void fire();

    const DifficultyRules& m_rules;
    int m_fire_count = 0;
    // Drifts start after 45 idle steps and last 15 to 60 steps.
    Drift m_drift{45, 15, 46, 0.1f};
};

} // namespace shooter
