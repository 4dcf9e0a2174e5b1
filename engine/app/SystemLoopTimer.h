#pragma once

#include "engine/app/LoopTimer.h"
#include "engine/core/Clock.h"

namespace ks {

/// The game loop's real timer: a Clock and the platform's sleep.
class SystemLoopTimer : public LoopTimer {
public:
    int lap() override;
    int elapsed() override;
    void sleepMilliseconds(int milliseconds) override;

private:
    Clock m_clock;
};

} // namespace ks
