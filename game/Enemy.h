#pragma once

#include "engine/world/Object.h"
#include "game/Drift.h"

// The common foe: a solid ship that drifts about at random and, once 30
// steps have passed since its last shot, now and then fires a single shot,
// a spread of four or a fan of nine downwards.
class Enemy : public ks::Object {
public:
    Enemy();

    int eventHandler(const ks::Event* p_event) override;

private:
    void fire();

    int m_fire_count = 0;
    int m_fire_interval = 30;
    // Drifts start after 45 idle steps and last 15 to 60 steps.
    Drift m_drift{45, 15, 46, 0.1f};
};
