// The main of the window tests: each run of the program (one test, as ctest
// runs them) gets an X server of its own, so that the window tests run in
// parallel. Listing the tests needs no server.
#include "tests/support/XServer.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Never destroyed: static objects that hold a connection to the server
    // (the engine's window among them) close it as the process exits, and
    // the server ends with the process (see XServer).
    static const kstest::XServer& server = *new kstest::XServer;
    if (!server.running()) {
        std::fprintf(stderr, "no X server could be started (is Xvfb installed?)\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
