#pragma once

#include "engine/world/Object.h"
#include "game/Drift.h"
#include "game/ShotTarget.h"

#include <string>

// The label of the boss's health display.
inline const std::string BOSS_LABEL = "Boss:";

// The one large foe. It wanders slowly, fires volleys of three aimed stars
// and, every 176 steps, one to three expanding rings of bullets. Only the
// player's shots wear its health down; at 0 it falls.
class Boss : public ks::Object, public ShotTarget {
public:
    Boss();

    int eventHandler(const ks::Event* p_event) override;
    // A player's shot: health down by a shot's damage, shown on the boss's
    // display; at 0 the boss falls in nine explosions.
    void takeShot() override;

    int getHealth() const { return m_health; }
    void setHealth(int health) { m_health = health; }

private:
    void step();
    void fireStar();

    int m_health = 1000;
    int m_ring_count = 0;
    int m_ring_interval = 175;
    int m_star_interval = 150;
    int m_star_count = 0;
    int m_stars_fired = 0;
    int m_stars_per_volley = 3;
    int m_star_delay = 45;
    int m_star_delay_count = 0;
    bool m_volley_active = false;
    // Drifts start after 90 idle steps and last 45 to 110 steps.
    Drift m_drift{90, 45, 66, 0.15f};
};
