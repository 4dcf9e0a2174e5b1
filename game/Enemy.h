#pragma once

#include "engine/world/Object.h"

// The common foe: a solid ship that drifts about at random and, once 30
// steps have passed since its last shot, now and then fires a single shot,
// a spread of four or a fan of nine downwards.
class Enemy : public ks::Object {
public:
    Enemy();

    int eventHandler(const ks::Event* p_event) override;

private:
    void fire();
    void move();

    int m_fire_count = 0;
    int m_fire_interval = 30;
    int m_move_remaining = 0;
    int m_move_count = 60;
    int m_move_interval = 45;
};
