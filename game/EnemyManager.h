#pragma once

#include "engine/world/Object.h"
#include "game/Difficulty.h"

namespace ks {
class ViewObject;
}

namespace shooter {

class Round;

// The invisible organiser of a game's foes: one enemy at once, then one
// about every 75 steps in the top quarter of the world, the boss after 2157
// steps with its health display, and the win in the step after the boss
// falls, which it reports to the round. Its foes follow the round's rules;
// a practice round's boss comes in at once, with no enemy before it.
class EnemyManager : public ks::Object {
public:
    static constexpr int WAVE_STEPS = 75;
    static constexpr int BOSS_STEP = 2157;
    // Attempts to find a free place for a new enemy before its spawn is given up.
    static constexpr int PLACE_TRIES = 100;

    // The foes of the round, which learns of their defeat; without one (foes
    // on their own) the win shows the end screen by itself.
    explicit EnemyManager(Round* p_round = nullptr);

    int eventHandler(const ks::Event* p_event) override;

    int getStepCount() const { return m_step_count; }
    bool isBossActive() const { return m_boss_active; }
    bool isBossPending() const { return m_boss_pending; }
    // The health a new boss gets.
    void setBossHealth(int health) { m_boss_health = health; }

private:
    void step();
    void bringInBoss();
    void declareWin();
    void bringInEnemy();

    Round* m_p_round;
    bool m_boss_active = false;
    bool m_boss_fallen = false;
    int m_step_count = 0;
    const DifficultyRules& m_rules;
    int m_boss_health;
    ks::ViewObject* m_p_boss_view = nullptr;
    bool m_boss_pending = true;
};

} // namespace shooter
