#pragma once

#include <functional>

namespace ks {

/// The game loop of the web build. A page must not block: the browser calls
/// back once per displayed frame, and each call runs the steps that became
/// due since the game began, at the fixed frame time whatever the display's
/// refresh rate, then gives the page back. A late call runs several steps;
/// one so late that more than MAX_STEPS_PER_CALL are due runs those and lets
/// the rest go, with the warning the native loop gives for a step that ran
/// over. No call ever waits.
class PageLoop {
public:
    /// The most steps one call runs.
    static constexpr int MAX_STEPS_PER_CALL = 4;

    /// Starts calling back until the game is over; then finish gives the
    /// program's exit status (a replay session's verdict, a tool's report),
    /// the engine shuts down and the page is told the status
    /// (Module.onGameEnd). A headless game (a verification) runs through at
    /// once instead.
    static void start(std::function<int()> finish);

    /// The steps due after elapsed milliseconds of play at the frame time,
    /// of which done already ran.
    static long long stepsDue(double elapsedMilliseconds, int frameTime, long long done);
};

} // namespace ks
