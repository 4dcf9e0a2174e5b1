#pragma once

#include "engine/core/Event.h"

#include <string>

namespace shooter {

inline const std::string BOSS_DOWN_EVENT = "boss_down";

// Broadcast through the world manager when the boss's health runs out, so
// that whoever brought the boss in learns of its fall without either
// holding the other.
class BossDownEvent : public ks::Event {
public:
    // The type name, by which as<BossDownEvent>() knows the event.
    static inline const std::string& TYPE = BOSS_DOWN_EVENT;

    BossDownEvent() { setType(BOSS_DOWN_EVENT); }
};

} // namespace shooter
