// ks-wait-frames WINDOW COUNT [SECONDS]: for the scripts that drive the real
// program in a window: waits until the window has presented COUNT frames
// from now (see FrameCounter), so that a script waits on the game's steps,
// not on the clock. Exit status 0 when it did, 1 when SECONDS (30 by
// default) passed first, 2 on a wrong call.
#include "tests/support/FrameCounter.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s WINDOW COUNT [SECONDS]\n", argv[0]);
        return 2;
    }
    const unsigned long window = std::strtoul(argv[1], nullptr, 0);
    const int count = std::atoi(argv[2]);
    const int seconds = argc == 4 ? std::atoi(argv[3]) : 30;
    kstest::FrameCounter frames(window);
    if (!frames.watching()) {
        std::fprintf(stderr, "%s: cannot watch the window's frames (no display or no DAMAGE extension)\n", argv[0]);
        return 2;
    }
    return frames.waitForFrames(count, std::chrono::seconds(seconds)) ? 0 : 1;
}
