#pragma once

#include "engine/world/Object.h"
#include "game/Difficulty.h"
#include "game/Drift.h"
#include "game/ShotTarget.h"

#include <string>

namespace shooter {

// The label of the boss's health display.
inline const std::string BOSS_LABEL = "Boss:";

// The one large foe. It wanders slowly, fires volleys of three aimed stars
// and, every 176 steps, one to three expanding rings of bullets. Only the
// player's shots wear its health down; at 0 it falls. The first boss of a
// run comes with a hint on how to beat it, shown for its first seconds.
class Boss : public ks::Object, public ShotTarget {
public:
    // The steps the hint shows for.
    static constexpr int HINT_STEPS = 180;
    // The hint's two lines, with the keys bound to focusing.
    static std::string hintLine(int line);

    // Its shots fly at the speeds the rules set; its health is set by whoever
    // brings it in.
    explicit Boss(const DifficultyRules& rules = rulesOf(Difficulty::NORMAL));

    int eventHandler(const ks::Event* p_event) override;
    // The sprite, and the hint while it shows.
    int draw() override;
    // Whether this boss shows the hint now.
    bool showsHint() const;
    // A player's shot: health down by a shot's damage, shown on the boss's
    // display; at 0 the boss falls in nine explosions.
    void takeShot() override;

    int getHealth() const { return m_health; }
    void setHealth(int health) { m_health = health; }

private:
    void step();
    void fireStar();

    const DifficultyRules& m_rules;
    int m_health = 1000;
    int m_age = 0;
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

} // namespace shooter
