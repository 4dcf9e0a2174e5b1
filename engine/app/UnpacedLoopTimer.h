#pragma once

#include "engine/app/SystemLoopTimer.h"

namespace ks {

/// A loop timer that never sleeps: the game loop runs its steps as fast as
/// the machine allows, as a replay's verification wants.
class UnpacedLoopTimer : public SystemLoopTimer {
public:
    void sleepMilliseconds(int) override {}
};

} // namespace ks
