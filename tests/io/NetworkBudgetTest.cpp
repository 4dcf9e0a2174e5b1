// The game loop's time budget for network messages with a frame time from
// the configuration far beyond the usual: a fifth of it must still be a
// budget, not an overflow.
#include "engine/app/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/io/NetworkManager.h"
#include "tests/io/NetworkTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkBudget, AFrameTimeOfManyHoursLeavesTimeForEveryWaitingMessage) {
    kstest::TestEnvironment env;
    // Twenty million milliseconds: five and a half hours per step.
    env.writeConfig("headless:true,\nnetworking:true,\nframe_time:20000000,\n");
    ks::LogManager::getInstance().setFlush(true);
    ks::GameManager& game = ks::GameManager::getInstance();
    ASSERT_EQ(game.startUp(), 0);
    ks::NetworkManager& network = ks::NetworkManager::getInstance();
    ASSERT_EQ(network.setUpServer("0"), 0);
    kstest::LoopbackPeer peer(network.getServerPort());
    for (const char* payload : {"one", "two", "three"})
        peer.sendMessage(payload);
    auto* p_reader = new kstest::NetworkRecorder(true);

    // One step, without the sleep that the loop adds after it: the
    // connection is accepted and all three messages are read in it.
    game.step();
    EXPECT_EQ(p_reader->messages().size(), 3u);
    EXPECT_EQ(env.readLog().find("Residual network data"), std::string::npos) << env.readLog();
    delete p_reader;
    game.shutDown();
}

} // namespace
