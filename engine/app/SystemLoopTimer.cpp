/*
 * Takes both time readings from one clock, so elapsed() measures from the latest lap().
 */
#include "engine/app/SystemLoopTimer.h"

#include "engine/core/PlatformTime.h"

namespace ks {

int SystemLoopTimer::lap() { return m_clock.lap(); }

int SystemLoopTimer::elapsed() { return m_clock.elapsed(); }

void SystemLoopTimer::sleepMilliseconds(int milliseconds) { platform::sleepMilliseconds(milliseconds); }

} // namespace ks
