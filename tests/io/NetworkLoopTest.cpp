#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/io/NetworkManager.h"
#include "engine/io/PlatformSocket.h"
#include "tests/io/NetworkTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using kstest::LoopbackPeer;
using kstest::NetworkRecorder;

namespace {

// Ends the game loop once the given number of steps has begun.
class StepLimit : public ks::Object {
public:
    explicit StepLimit(int steps) : m_steps(steps) { registerInterest(ks::STEP_EVENT); }
    int eventHandler(const ks::Event* p_event) override {
        const auto* p_step = dynamic_cast<const ks::EventStep*>(p_event);
        if (p_step && p_step->getStepCount() + 1 >= m_steps)
            ks::GameManager::getInstance().setGameOver();
        return 1;
    }

private:
    int m_steps;
};

// Counts the data events of each step and leaves every message unread.
class DataEventsPerStep : public ks::Object {
public:
    DataEventsPerStep() { registerInterest(ks::NETWORK_EVENT); }
    int eventHandler(const ks::Event* p_event) override {
        const auto* p_network = dynamic_cast<const ks::EventNetwork*>(p_event);
        if (p_network && p_network->getLabel() == ks::NETWORK_DATA)
            ++per_step[ks::GameManager::getInstance().getStepCount()];
        return 1;
    }
    std::map<int, int> per_step;
};

class NetworkLoopTest : public testing::Test {
protected:
    ~NetworkLoopTest() override {
        if (game.isStarted())
            game.shutDown();
    }
    // Starts the engine without a window, with the given extra settings.
    void startEngine(const std::string& settings, int log_level = 1) {
        env.writeConfig("headless:true,\n" + settings);
        ks::LogManager::getInstance().setLogLevel(log_level);
        ks::LogManager::getInstance().setFlush(true);
        ASSERT_EQ(game.startUp(), 0);
    }
    int occurrences(const std::string& text) const { return kstest::occurrences(env.readLog(), text); }

    kstest::TestEnvironment env;
    ks::GameManager& game = ks::GameManager::getInstance();
    ks::NetworkManager& network = ks::NetworkManager::getInstance();
};

TEST_F(NetworkLoopTest, NetworkingOffMakesNoNetworkCall) {
    // At the level of the network traces, so that any network work would show.
    startEngine("frame_time:5,\n", 15);
    EXPECT_FALSE(network.isStarted());
    EXPECT_EQ(ks::platform::socketCallCount(), 0u) << "start-up made no socket";

    // A server with a peer waiting to be accepted, which the loop must leave alone.
    ASSERT_EQ(network.setUpServer("0"), 0);
    LoopbackPeer peer(network.getServerPort());
    peer.sendMessage("ignored");
    const std::uint64_t calls_before_loop = ks::platform::socketCallCount();
    auto* p_limit = new StepLimit(5);
    game.run();
    EXPECT_EQ(game.getStepCount(), 5);
    EXPECT_EQ(ks::platform::socketCallCount(), calls_before_loop) << "the loop made a socket call";
    EXPECT_EQ(network.getNumConnections(), 0);
    delete p_limit;

    game.shutDown();
    EXPECT_EQ(ks::platform::socketCallCount(), calls_before_loop) << "shut-down made a socket call";
    EXPECT_FALSE(network.isStarted());
    EXPECT_TRUE(network.isServer()) << "shut-down left the network manager alone";
    EXPECT_EQ(occurrences("Network manager"), 0);
    EXPECT_EQ(occurrences("NetworkManager::accept"), 0);
    EXPECT_EQ(occurrences("NetworkManager::shutDown"), 0);
}

TEST_F(NetworkLoopTest, NetworkingOnAcceptsAndDeliversMessagesInTheLoop) {
    // A fifth of the frame time goes to reading: 20 ms, time enough for two
    // messages even in a slow sanitizer build on a busy machine.
    startEngine("networking:true,\nframe_time:100,\n");
    EXPECT_TRUE(network.isStarted());
    EXPECT_EQ(occurrences("Network manager started.\n"), 1);
    ASSERT_EQ(network.setUpServer("0"), 0);

    // The peer connects and sends before the loop runs; the loop accepts it
    // and reports the message, which the reader takes.
    LoopbackPeer peer(network.getServerPort());
    peer.sendMessage("first");
    peer.sendMessage("second");
    auto* p_reader = new NetworkRecorder(true);
    auto* p_limit = new StepLimit(3);
    game.run();
    EXPECT_EQ(p_reader->count(ks::NETWORK_ACCEPT), 1);
    ASSERT_EQ(p_reader->messages().size(), 2u);
    EXPECT_EQ(p_reader->messages()[0], kstest::framed("first"));
    EXPECT_EQ(p_reader->messages()[1], kstest::framed("second"));
    EXPECT_EQ(occurrences("Residual network data."), 0) << "read messages leave nothing behind";
    delete p_reader;
    delete p_limit;

    game.shutDown();
    EXPECT_FALSE(network.isStarted());
    EXPECT_EQ(network.getNumConnections(), 0);
    EXPECT_EQ(occurrences("Network manager stopped\n"), 1);
    EXPECT_TRUE(peer.seesClosed());
}

TEST_F(NetworkLoopTest, UnreadMessageIsReportedAtEveryPollWithinTheBudget) {
    startEngine("networking:true,\n");
    ASSERT_EQ(network.setUpServer("0"), 0);
    LoopbackPeer peer(network.getServerPort());
    peer.sendMessage("nobody reads this");
    auto* p_counter = new DataEventsPerStep;
    auto* p_limit = new StepLimit(3);
    game.run();
    // Accepted in step 0, then reported again and again in every step until
    // a fifth of the frame has passed; the step still ends.
    EXPECT_EQ(game.getStepCount(), 3);
    ASSERT_EQ(p_counter->per_step.size(), 3u);
    for (const auto& [step, events] : p_counter->per_step)
        EXPECT_GT(events, 1) << "step " << step;
    EXPECT_EQ(occurrences("GameManager::run(): Warning! Residual network data.\n"), 3);
    delete p_counter;
    delete p_limit;
}

} // namespace
