#pragma once

#include "engine/core/Clock.h"
#include "engine/core/LoopTimer.h"

namespace ks {

// The game loop's real timer: a Clock and the platform's sleep.
class SystemLoopTimer : public LoopTimer {
public:
    int lap() override;
    int elapsed() override;
    void sleepMilliseconds(int milliseconds) override;

private:
    Clock m_clock;
};

} // namespace ks
