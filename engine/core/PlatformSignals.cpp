#include "engine/core/PlatformSignals.h"

#include <array>
#include <csignal>

namespace ks::platform {

namespace {

constexpr std::array ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t g_ending_signal = 0;
struct sigaction g_previous[NSIG];
bool g_caught = false;

void onEndingSignal(int signal_number) {
    if (g_ending_signal == 0) {
        g_ending_signal = signal_number;
        return;
    }
    // Asked twice: the loop did not end in time, so the signal takes its
    // course, and the program's status says what ended it.
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

} // namespace

void catchEndingSignals() {
    g_ending_signal = 0;
    if (g_caught)
        return;
    for (int signal_number : ENDING_SIGNALS) {
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal_number, &action, &g_previous[signal_number]);
    }
    g_caught = true;
}

void releaseEndingSignals() {
    if (!g_caught)
        return;
    for (int signal_number : ENDING_SIGNALS)
        sigaction(signal_number, &g_previous[signal_number], nullptr);
    g_caught = false;
}

int endingSignal() { return g_ending_signal; }

void noteEndingSignal(int signal_number) { g_ending_signal = signal_number; }

} // namespace ks::platform
