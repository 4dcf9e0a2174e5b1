#include "engine/io/NetworkManager.h"
#include "engine/core/LogManager.h"
#include "engine/io/MessageSize.h"
#include "tests/io/NetworkTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <memory>

using kstest::LoopbackPeer;
using kstest::NetworkRecorder;
using kstest::waitUntil;

namespace {

// A raw listening socket on 127.0.0.1 for the manager to connect to as a client.
class LoopbackListener {
public:
    LoopbackListener() {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // sin_port stays 0 from this initialisation, so bind() picks a free port and no test
        // depends on a fixed number.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 4);
    }
    ~LoopbackListener() {
        // Still -1 unless acceptOne() succeeded; 0 would be a valid descriptor, hence the
        // comparison with >=.
        if (m_accepted >= 0)
            ::close(m_accepted);
        ::close(m_socket);
    }
    int port() const {
        sockaddr_in address{};
        // getsockname() is the way to learn which port the kernel chose; it comes back in network
        // byte order.
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }
    // Blocks until a connection is there, so the client must have connected first. The descriptor
    // stays owned by the listener, whose destructor closes it.
    int acceptOne() { return m_accepted = ::accept(m_socket, nullptr, nullptr); }

private:
    int m_socket;
    int m_accepted = -1;
};

// GoogleTest builds a new fixture for every test, so the recorder and port start afresh although
// the managers are singletons. Members are built before the constructor body and destroyed after
// the destructor body: the recorder has registered before startUp() and still exists when
// shutDown() closes what is left.
class NetworkManagerTest : public testing::Test {
protected:
    NetworkManagerTest() {
        log_manager.startUp();
        log_manager.setLogLevel(1);
        // logHas() reads the log in the middle of a test, so a line must not linger in a buffer.
        log_manager.setFlush(true);
        network.startUp();
    }
    ~NetworkManagerTest() override {
        // A test may have shut the manager down itself, as ShutDownClosesEveryConnectionLastFirst
        // does.
        if (network.isStarted())
            network.shutDown();
        log_manager.shutDown();
    }

    // Port "0" lets the system choose, and the real number is asked for afterwards. A failed
    // ASSERT leaves only this function, not the calling test.
    void serve() {
        ASSERT_EQ(network.setUpServer("0"), 0);
        port = network.getServerPort();
        ASSERT_GT(port, 0);
    }
    // A peer that the manager has accepted, at the given socket index.
    std::unique_ptr<LoopbackPeer> acceptedPeer(int expected_index) {
        // The kernel completes the connection from its listen queue before the manager accepts it,
        // so one thread can play both ends.
        auto peer = std::make_unique<LoopbackPeer>(port);
        int result = -1;
        // Only -1, nobody waiting yet, keeps the loop going; an index or the error -2 ends it and
        // is compared below. EXPECT is used because a fatal assertion needs a function that
        // returns void.
        EXPECT_TRUE(waitUntil([&] { return (result = network.accept()) != -1; }));
        EXPECT_EQ(result, expected_index);
        return peer;
    }
    void waitForBytes(int sock_index, int bytes) {
        // isData() gives the number of bytes waiting, or -1 for an index that is not connected, so
        // a missing connection runs into the timeout. Asking for 0 bytes succeeds as soon as the
        // index is connected.
        ASSERT_TRUE(waitUntil([&] { return network.isData(sock_index) >= bytes; }))
            << "only " << network.isData(sock_index) << " of " << bytes << " bytes arrived";
    }
    // Polls the connection until the manager has closed it.
    bool pollUntilClosed() {
        // Polls index 0 alone but waits for the count to reach 0, so it suits tests with a single
        // connection. The repetition is needed because a peer's close or reset takes a moment to
        // arrive.
        return waitUntil([&] {
            network.genDataEvents(0);
            return network.getNumConnections() == 0;
        });
    }
    // The slot a hostile peer held can be taken by the next one.
    void expectSlotFree() {
        // With the default maximum of one connection, getting index 0 shows that the old one has
        // left the list. The new peer closes when this function returns, so call it at the end of
        // a test.
        const auto next = acceptedPeer(0);
        EXPECT_EQ(network.getNumConnections(), 1);
    }
    bool logHas(const std::string& text) const { return env.readLog().find(text) != std::string::npos; }

    // Declared first, so it is built before the other members and outlives them.
    kstest::TestEnvironment env;
    ks::LogManager& log_manager = ks::LogManager::getInstance();
    ks::NetworkManager& network = ks::NetworkManager::getInstance();
    NetworkRecorder recorder;
    // Set by serve(); peers made before that have no port to connect to.
    int port = -1;
};

TEST_F(NetworkManagerTest, AcceptWithoutListeningSocketIsAnError) {
    EXPECT_FALSE(network.isServer());
    EXPECT_EQ(network.getServerPort(), -1);
    // -2 keeps this mistake apart from -1, which only means that nobody is waiting.
    EXPECT_EQ(network.accept(), -2);
    EXPECT_TRUE(logHas("NetworkManager::accept(): Error! Not setup as server.\n"));
}

TEST_F(NetworkManagerTest, ServerListensOnLoopbackUnlessToldOtherwise) {
    serve();
    EXPECT_TRUE(network.isServer());
    EXPECT_TRUE(logHas("NetworkManager::setUpServer(): Listening on 127.0.0.1 port " + std::to_string(port) + ".\n"));
    EXPECT_EQ(network.accept(), -1) << "nobody has connected yet";
    // Port 0 cannot collide with the first socket, so this refusal comes from the manager's own
    // state and not from the system.
    EXPECT_EQ(network.setUpServer("0"), -1);
    EXPECT_TRUE(logHas("NetworkManager::setUpServer(): Error! Already set up as server.\n"));
}

TEST_F(NetworkManagerTest, PortInUseIsRefusedWithTheSystemsReason) {
    // Holds its port until the test ends, so the manager's attempt must collide with it.
    LoopbackListener other;
    EXPECT_EQ(network.setUpServer(std::to_string(other.port())), -1);
    EXPECT_FALSE(network.isServer());
    EXPECT_TRUE(logHas("NetworkManager::setUpServer(): Error! Cannot listen on 127.0.0.1 port " +
                       std::to_string(other.port()) + ":\n"));
    // 98 is Linux's number for EADDRINUSE; other systems number it differently.
    EXPECT_TRUE(logHas("\t98 - Address already in use\n"));
}

TEST_F(NetworkManagerTest, AcceptedConnectionIsAnnounced) {
    serve();
    const auto peer = acceptedPeer(0);
    EXPECT_EQ(network.getNumConnections(), 1);
    // Exactly one record, which also shows that setting up the server raises no network event.
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(recorder.records()[0].label, ks::NETWORK_ACCEPT);
    EXPECT_EQ(recorder.records()[0].sock_index, 0);
    EXPECT_EQ(recorder.records()[0].bytes, 0);
    EXPECT_TRUE(logHas("NetworkManager::accept(): New connection.\n"));
}

TEST_F(NetworkManagerTest, ConnectionOverTheMaximumIsClosedAtOnce) {
    serve();
    EXPECT_EQ(network.getMaxSockets(), 1);
    const auto first = acceptedPeer(0);
    LoopbackPeer second(port);
    int result = 0;
    // The kernel lets the second peer connect, and it is turned away only once accept() takes it
    // from the queue. seesClosed(0) looks just once, so the loop keeps calling accept() instead of
    // waiting inside the check.
    EXPECT_TRUE(waitUntil([&] {
        result = network.accept();
        return second.seesClosed(0);
    }));
    // The same -1 as for nobody waiting; the warning in the log is what tells the two apart.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(network.getNumConnections(), 1);
    EXPECT_EQ(recorder.count(ks::NETWORK_ACCEPT), 1);
    EXPECT_TRUE(logHas("NetworkManager::accept(): Warning! accept() connection, but at limit (1).\n"));
    EXPECT_TRUE(logHas("\tUse NM.setMaxSockets() to change.\n"));
}

TEST_F(NetworkManagerTest, MessageIsReportedOnlyWhenCompleteAndUntilRead) {
    // Raised from the fixture's 1 ahead of the check for the "have full message" line.
    log_manager.setLogLevel(15);
    serve();
    auto peer = acceptedPeer(0);
    // Six payload bytes and the 4-byte size field make 10. They are sent as 3, 6 and 1 bytes, to
    // stop once inside the size field and once a single byte short of the end.
    const std::vector<unsigned char> message = kstest::framed("abcdef"); // size field 10
    ASSERT_EQ(ks::readMessageSize(message.data()), 10);

    peer->sendBytes({message.begin(), message.begin() + 3});
    waitForBytes(0, 3);
    EXPECT_EQ(network.genDataEvents(0), 0) << "three bytes cannot hold the size";
    peer->sendBytes({message.begin() + 3, message.begin() + 9});
    waitForBytes(0, 9);
    EXPECT_EQ(network.genDataEvents(0), 0) << "size 10 with 9 bytes waiting";
    EXPECT_EQ(recorder.count(ks::NETWORK_DATA), 0);

    peer->sendBytes({message.begin() + 9, message.end()});
    waitForBytes(0, 10);
    EXPECT_EQ(network.genDataEvents(0), 1);
    ASSERT_EQ(recorder.count(ks::NETWORK_DATA), 1);
    EXPECT_EQ(recorder.records().back().sock_index, 0);
    EXPECT_EQ(recorder.records().back().bytes, 10);
    EXPECT_TRUE(logHas("NetworkManager::genDataEvents(): have full message (10 bytes).\n"));

    // Reporting a message does not consume it; only receive() does. The two reports of this one
    // message are why the recorder counts 2 events below.
    EXPECT_EQ(network.genDataEvents(0), 1) << "a message nobody read is reported again";
    std::vector<unsigned char> read(10);
    ASSERT_EQ(network.receive(0, read.data(), 10), 0);
    EXPECT_EQ(read, message);
    EXPECT_EQ(network.genDataEvents(0), 0);
    EXPECT_EQ(recorder.count(ks::NETWORK_DATA), 2);
    EXPECT_EQ(network.getNumConnections(), 1) << "a quiet peer keeps its connection";
}

TEST_F(NetworkManagerTest, IsDataNamesAnIndexThatIsNotConnected) {
    serve();
    // The default maximum is 1, so it must be raised before a second peer can be accepted.
    network.setMaxSockets(2);
    const auto first = acceptedPeer(0);
    const auto second = acceptedPeer(1);
    // 0 means connected with nothing waiting, while -1 means there is no such connection.
    EXPECT_EQ(network.isData(1), 0);
    EXPECT_EQ(network.isData(5), -1);
    EXPECT_TRUE(logHas("NetworkManager::isData(): Error! Sock index 5 not connected.\n"));
    // An unknown index counts as no events here; the -1 of genDataEvents() is seen in
    // ImpossibleSizeTest, where a bad size ends the connection.
    EXPECT_EQ(network.genDataEvents(5), 0);
}

TEST_F(NetworkManagerTest, ShutDownClosesEveryConnectionLastFirst) {
    serve();
    network.setMaxSockets(3);
    std::vector<std::unique_ptr<LoopbackPeer>> peers;
    for (int i = 0; i < 3; ++i)
        peers.push_back(acceptedPeer(i));
    network.shutDown();
    EXPECT_EQ(network.getNumConnections(), 0);
    EXPECT_FALSE(network.isServer());
    ASSERT_EQ(recorder.count(ks::NETWORK_CLOSE), 3);
    std::vector<int> closed;
    for (const auto& record : recorder.records())
        if (record.label == ks::NETWORK_CLOSE)
            closed.push_back(record.sock_index);
    // Closing from the end moves no other connection down, so each event carries the index its
    // peer was accepted with. Closing from the front would report 0, 0, 0.
    EXPECT_EQ(closed, (std::vector<int>{2, 1, 0}));
    for (const auto& peer : peers)
        EXPECT_TRUE(peer->seesClosed());
}

TEST_F(NetworkManagerTest, CloseRemovesOneConnectionAndMovesTheLaterOnesDown) {
    serve();
    network.setMaxSockets(2);
    const auto first = acceptedPeer(0);
    const auto second = acceptedPeer(1);
    EXPECT_EQ(network.close(0), 0);
    ASSERT_EQ(recorder.count(ks::NETWORK_CLOSE), 1);
    // The event names the index the connection had when close() was called, although that index
    // belongs to the second peer afterwards.
    EXPECT_EQ(recorder.records().back().sock_index, 0);
    EXPECT_TRUE(first->seesClosed());
    second->sendMessage("still here");
    // Ten characters and the size field make 14 bytes. They are awaited at index 0, though this
    // peer was accepted at index 1.
    waitForBytes(0, 14);
    EXPECT_EQ(network.genDataEvents(0), 1) << "the second connection is now index 0";

    // With one connection left, 1 lies just past the end of the range and -1 just below it.
    for (int index : {1, -1}) {
        EXPECT_EQ(network.close(index), -1);
        EXPECT_TRUE(logHas("NetworkManager::close(): sock_index (" + std::to_string(index) + ") out of range.\n"));
    }
    EXPECT_EQ(network.getNumConnections(), 1);
}

// Closing a connection from a close handler must neither close a socket twice
// nor take the wrong connection out of the list.
class CloserOfOthers : public ks::Object {
public:
    CloserOfOthers() { registerInterest(ks::NETWORK_EVENT); }
    int eventHandler(const ks::Event* p_event) override {
        const auto* p_network = dynamic_cast<const ks::EventNetwork*>(p_event);
        if (p_network && p_network->getLabel() == ks::NETWORK_CLOSE) {
            close_results.push_back(ks::NetworkManager::getInstance().close(p_network->getSocketIndex()));
            // Only the event for index 0 closes another connection, which ends the nesting after
            // one level. The list has not moved up yet at this point, so 1 still means the second
            // peer and not the third.
            if (p_network->getSocketIndex() == 0)
                close_results.push_back(ks::NetworkManager::getInstance().close(1));
        }
        return 1;
    }
    // Filled in the order the calls return. For close(0) from the test, the handler's close(0)
    // gives -1; its close(1) raises a nested event, whose own close(1) gives -1; then the outer
    // close(1) returns 0. That makes -1, -1, 0.
    std::vector<int> close_results;
};

TEST_F(NetworkManagerTest, CloseHandlerThatClosesAgainIsSafe) {
    serve();
    network.setMaxSockets(3);
    const auto first = acceptedPeer(0);
    const auto second = acceptedPeer(1);
    const auto third = acceptedPeer(2);
    CloserOfOthers closer;
    EXPECT_EQ(network.close(0), 0);
    // The handler's own index is already closing; index 1 is closed from
    // inside the event and its own handler call is refused in turn.
    EXPECT_EQ(closer.close_results, (std::vector<int>{-1, -1, 0}));
    EXPECT_EQ(network.getNumConnections(), 1);
    EXPECT_TRUE(first->seesClosed());
    EXPECT_TRUE(second->seesClosed());
    // Only the third peer sends, so the 8 bytes (4 + 4) at index 0 prove which connection
    // remained.
    third->sendMessage("last");
    waitForBytes(0, 8);
    EXPECT_EQ(network.genDataEvents(0), 1) << "the third connection is the one left";
}

TEST_F(NetworkManagerTest, IsValidAcceptsOnlyTheNetworkTypes) {
    for (const std::string& type :
         {ks::NETWORK_EVENT, ks::KEYBOARD_NETWORK_EVENT, ks::MOUSE_NETWORK_EVENT, ks::CUSTOM_NETWORK_EVENT})
        EXPECT_TRUE(network.isValid(type)) << type;
    EXPECT_FALSE(network.isValid("ks-step"));
    EXPECT_TRUE(logHas("NetworkManager::isValid(): Error! NetworkManager does not handle ks-step.\n"));
}

TEST_F(NetworkManagerTest, ObjectsRegisterNetworkTypesWithTheNetworkManager) {
    ks::Object object;
    EXPECT_EQ(object.registerInterest(ks::CUSTOM_NETWORK_EVENT), 0);
    // The fixture's recorder is registered for NETWORK_EVENT only, so it does not add to this list
    // and the counts are exactly 1 and then 0.
    EXPECT_EQ(network.getInterested(ks::CUSTOM_NETWORK_EVENT).getCount(), 1);
    EXPECT_EQ(object.unregisterInterest(ks::CUSTOM_NETWORK_EVENT), 0);
    EXPECT_EQ(network.getInterested(ks::CUSTOM_NETWORK_EVENT).getCount(), 0);
}

TEST_F(NetworkManagerTest, WholeMessagesTravelBothWays) {
    serve();
    // Takes each message while genDataEvents() is still running, which is why isData() is 0
    // afterwards. The fixture's recorder sees the same event but does not read, so the two do not
    // compete for the bytes.
    NetworkRecorder reader(true);
    auto peer = acceptedPeer(0);
    peer->sendMessage("hello");
    waitForBytes(0, 9);
    EXPECT_EQ(network.genDataEvents(0), 1);
    ASSERT_EQ(reader.messages().size(), 1u);
    EXPECT_EQ(reader.messages()[0], kstest::framed("hello"));
    EXPECT_EQ(network.isData(0), 0);

    const std::vector<unsigned char> reply = kstest::framed("world");
    EXPECT_EQ(network.send(0, reply.data(), static_cast<int>(reply.size())), 0);
    EXPECT_EQ(peer->receive(static_cast<int>(reply.size())), reply);
}

TEST_F(NetworkManagerTest, SendingToAPeerThatLeftFailsWithoutEndingTheProgram) {
    serve();
    auto peer = acceptedPeer(0);
    peer->close();
    // The first message may still be taken; the peer's answer to it (a
    // reset) makes the next one fail, where an unguarded write would end the
    // program with a signal.
    const std::vector<unsigned char> message = kstest::framed("anyone there?");
    // Every round sends the message again, because it takes a later send to run into the peer's
    // reset.
    EXPECT_TRUE(waitUntil([&] { return network.send(0, message.data(), static_cast<int>(message.size())) == -1; }));
    EXPECT_TRUE(logHas("NetworkManager::send(): Error! send() returned:\n"));
}

TEST_F(NetworkManagerTest, ReceiveTakesNothingWhenFewerBytesWait) {
    serve();
    auto peer = acceptedPeer(0);
    peer->sendMessage("ab");
    waitForBytes(0, 6);
    std::vector<unsigned char> buffer(7);
    // Two payload bytes and the size field make 6. Asking for 7 is refused as a whole rather than
    // answered with the 6 that are there.
    EXPECT_EQ(network.receive(0, buffer.data(), 7), -1);
    EXPECT_TRUE(logHas("NetworkManager::receive(): Error! Sock index 0 has 6 bytes waiting, not 7.\n"));
    EXPECT_EQ(network.isData(0), 6);
    // A null buffer and an index without a connection are refused as well. The last receive() can
    // get all 6 bytes only because none of these calls took any.
    EXPECT_EQ(network.receive(0, nullptr, 6), -1);
    EXPECT_EQ(network.receive(1, buffer.data(), 6), -1);
    EXPECT_EQ(network.send(1, buffer.data(), 6), -1);
    EXPECT_TRUE(logHas("NetworkManager::send(): Error! Sock index 1 not connected.\n"));
    EXPECT_EQ(network.receive(0, buffer.data(), 6), 0);
}

TEST_F(NetworkManagerTest, LargestAllowedMessageIsReportedWhole) {
    serve();
    NetworkRecorder reader(true);
    auto peer = acceptedPeer(0);
    // The limit covers the size field too: 65532 payload bytes + 4 = 65536, the largest size still
    // accepted. ImpossibleSizeTest tries one more than that.
    const std::string payload(static_cast<size_t>(ks::DEFAULT_MAX_MESSAGE_SIZE - ks::MESSAGE_SIZE_BYTES), 'x');
    peer->sendMessage(payload);
    waitForBytes(0, ks::DEFAULT_MAX_MESSAGE_SIZE);
    EXPECT_EQ(network.genDataEvents(0), 1);
    ASSERT_EQ(reader.messages().size(), 1u);
    EXPECT_EQ(reader.messages()[0].size(), static_cast<size_t>(ks::DEFAULT_MAX_MESSAGE_SIZE));
}

TEST_F(NetworkManagerTest, ClientConnectsAndExchangesMessages) {
    LoopbackListener server;
    // Succeeds before acceptOne() is called, since the kernel queues the connection for the
    // listening socket.
    EXPECT_EQ(network.connectToServer("127.0.0.1", std::to_string(server.port())), 0);
    EXPECT_EQ(network.getNumConnections(), 1);
    EXPECT_FALSE(network.isServer());
    const int far_end = server.acceptOne();
    ASSERT_GE(far_end, 0);

    const std::vector<unsigned char> hello = kstest::framed("hi server");
    EXPECT_EQ(network.send(0, hello.data(), static_cast<int>(hello.size())), 0);
    std::vector<unsigned char> got(hello.size());
    // TCP may hand over a message in pieces; MSG_WAITALL makes recv() wait for the full length.
    ASSERT_EQ(::recv(far_end, got.data(), got.size(), MSG_WAITALL), static_cast<ssize_t>(hello.size()));
    EXPECT_EQ(got, hello);

    const std::vector<unsigned char> answer = kstest::framed("hi client");
    ASSERT_EQ(::send(far_end, answer.data(), answer.size(), 0), static_cast<ssize_t>(answer.size()));
    waitForBytes(0, static_cast<int>(answer.size()));
    EXPECT_EQ(network.genDataEvents(0), 1);

    // The first connection still holds the only slot, so the attempt fails although the server is
    // listening.
    EXPECT_EQ(network.connectToServer("127.0.0.1", std::to_string(server.port())), -1);
    EXPECT_TRUE(logHas("NetworkManager::connectToServer(): Error! At limit (1) of connections.\n"));
}

TEST_F(NetworkManagerTest, ConnectingWhereNobodyListensFails) {
    int unused_port;
    {
        // Binding a socket and closing it again yields a port number that was free a moment ago
        // and that nobody listens on once the block ends.
        LoopbackListener closed_soon;
        unused_port = closed_soon.port();
    }
    EXPECT_EQ(network.connectToServer("127.0.0.1", std::to_string(unused_port)), -1);
    EXPECT_EQ(network.getNumConnections(), 0);
    EXPECT_TRUE(logHas("NetworkManager::connectToServer(): Error! Cannot connect to 127.0.0.1 port " +
                       std::to_string(unused_port) + ":\n"));
    // 111 is Linux's number for ECONNREFUSED.
    EXPECT_TRUE(logHas("\t111 - Connection refused\n"));
}

TEST_F(NetworkManagerTest, LimitsRefuseValuesThatCannotWork) {
    EXPECT_EQ(network.setMaxSockets(-1), -1);
    // A refused value leaves the previous limit in force.
    EXPECT_EQ(network.getMaxSockets(), 1);
    // A message size includes its own 4-byte field, so 3 could not describe even an empty message
    // and 4 is the smallest limit that works.
    EXPECT_EQ(network.setMaxMessageSize(3), -1);
    EXPECT_EQ(network.getMaxMessageSize(), ks::DEFAULT_MAX_MESSAGE_SIZE);
    EXPECT_EQ(network.setMaxMessageSize(4), 0);
    EXPECT_EQ(network.getMaxMessageSize(), 4);
}

TEST(MessageSizeTest, FieldIsLittleEndianWhateverTheHost) {
    // The lowest byte comes first: 0x0a + (0x01 << 8) + (0x80 << 24) = 0x8000010a. The top bit is
    // set, so the result is a negative int and shows that the sign survives.
    const unsigned char field[4] = {0x0a, 0x01, 0x00, 0x80};
    EXPECT_EQ(ks::readMessageSize(field), static_cast<int>(0x8000010au));
    unsigned char written[4];
    ks::writeMessageSize(0x01020304, written);
    EXPECT_EQ(written[0], 0x04);
    EXPECT_EQ(written[3], 0x01);
    // Negative sizes must pass through unchanged, because ImpossibleSizeTest sends -1 by way of
    // this function.
    ks::writeMessageSize(-1, written);
    EXPECT_EQ(ks::readMessageSize(written), -1);
}

// Peers that do not follow the protocol, one test each: none of them may
// crash the program, block the polling or keep the connection slot.

class ImpossibleSizeTest : public NetworkManagerTest, public testing::WithParamInterface<int> {};

// Runs once for each value in the list below. The size has to be judged by its range alone, before
// it is compared with the bytes waiting: 20 bytes would be plenty for a size of 0 or 3, while
// INT_MAX would be waited for without end.
TEST_P(ImpossibleSizeTest, ClosesTheConnection) {
    serve();
    auto peer = acceptedPeer(0);
    const int size = GetParam();
    peer->sendSizeField(size);
    peer->sendBytes(std::vector<unsigned char>(16, 0));
    // The 4-byte size field and 16 more bytes.
    waitForBytes(0, 20);
    EXPECT_EQ(network.genDataEvents(0), -1);
    EXPECT_TRUE(logHas("NetworkManager::genDataEvents(): Error! Sock index 0 sent message size " +
                       std::to_string(size) + ", not in [4,65536]. Closing it.\n"));
    EXPECT_EQ(recorder.count(ks::NETWORK_DATA), 0);
    EXPECT_EQ(recorder.count(ks::NETWORK_CLOSE), 1);
    EXPECT_EQ(network.getNumConnections(), 0);
    EXPECT_TRUE(peer->seesClosed());
    expectSlotFree();
}

// 3 and 65537 lie directly outside the allowed range 4 to 65536; the others try a negative number,
// zero and the largest int.
INSTANTIATE_TEST_SUITE_P(HostilePeer, ImpossibleSizeTest,
                         testing::Values(-1, 0, 3, INT_MAX, ks::DEFAULT_MAX_MESSAGE_SIZE + 1));

TEST_F(NetworkManagerTest, HostilePeerSendsHalfAMessageAndVanishes) {
    serve();
    auto peer = acceptedPeer(0);
    // Announces 100 bytes, but only 4 + 46 = 50 are sent.
    peer->sendSizeField(100);
    peer->sendBytes(std::vector<unsigned char>(46, 'h'));
    waitForBytes(0, 50);
    EXPECT_EQ(network.genDataEvents(0), 0);
    EXPECT_EQ(network.getNumConnections(), 1) << "the rest may still come";
    peer->close();
    EXPECT_TRUE(pollUntilClosed());
    EXPECT_EQ(recorder.count(ks::NETWORK_DATA), 0);
    EXPECT_EQ(recorder.count(ks::NETWORK_CLOSE), 1);
    EXPECT_TRUE(logHas("NetworkManager::genDataEvents(): Sock index 0: peer has gone. Closing it.\n"));
    expectSlotFree();
}

TEST_F(NetworkManagerTest, HostilePeerResetsTheConnection) {
    // What the peer sent before the reset: nothing, part of a size field,
    // part of a message.
    const std::vector<std::vector<unsigned char>> before_reset = {{}, {7, 0}, {100, 0, 0, 0, 'p', 'a', 'r', 't'}};
    serve();
    // Each round needs index 0 again with a maximum of one connection, so a slot that was not
    // given back would fail the next acceptedPeer().
    for (const auto& bytes : before_reset) {
        // Names the failing case by its byte count: 0, 2 or 8.
        SCOPED_TRACE(bytes.size());
        auto peer = acceptedPeer(0);
        peer->sendBytes(bytes);
        // Waits for the bytes before the reset, since a reset may throw away data that is still
        // under way.
        waitForBytes(0, static_cast<int>(bytes.size()));
        peer->reset();
        EXPECT_TRUE(pollUntilClosed());
    }
    EXPECT_EQ(recorder.count(ks::NETWORK_DATA), 0);
    EXPECT_EQ(recorder.count(ks::NETWORK_CLOSE), 3);
    expectSlotFree();
}

TEST_F(NetworkManagerTest, HostilePeerClosesWhileAMessageIsBeingRead) {
    serve();
    NetworkRecorder reader(true);
    auto peer = acceptedPeer(0);
    const std::vector<unsigned char> message = kstest::framed("twelve bytes");
    // The message is 16 bytes long, so the first 6 hold the size field and two letters of the
    // payload.
    peer->sendBytes({message.begin(), message.begin() + 6});
    waitForBytes(0, 6);
    EXPECT_EQ(network.genDataEvents(0), 0);
    peer->sendBytes({message.begin() + 6, message.end()});
    // An orderly close sends the end of stream after the data, so the remaining 10 bytes still
    // arrive.
    peer->close();
    waitForBytes(0, static_cast<int>(message.size()));
    // The message that arrived whole is still delivered and read; then the
    // connection of the departed peer is closed.
    EXPECT_EQ(network.genDataEvents(0), 1);
    ASSERT_EQ(reader.messages().size(), 1u);
    EXPECT_EQ(reader.messages()[0], message);
    EXPECT_TRUE(pollUntilClosed());
    EXPECT_EQ(recorder.count(ks::NETWORK_CLOSE), 1);
    expectSlotFree();
}

TEST_F(NetworkManagerTest, HostileBurstOfTwoHundredConnectionAttempts) {
    serve();
    constexpr int BURST = 200;
    std::vector<std::unique_ptr<LoopbackPeer>> burst;
    // The peers only begin to connect. A blocking connect() on a full listen queue would hold up
    // this thread, the same one that has to call accept() to empty the queue.
    for (int i = 0; i < BURST; ++i)
        burst.push_back(std::make_unique<LoopbackPeer>(port, false));
    const auto closed_by_manager = [&] {
        int closed = 0;
        for (const auto& peer : burst)
            closed += peer->seesClosed(0);
        return closed;
    };
    // One accept per poll, as the game loop does; each returns at once.
    int accepted = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            accepted += network.accept() >= 0;
            // Done when every peer is accounted for: 1 accepted and 199 closed make 200.
            return accepted + closed_by_manager() >= BURST;
        },
        10000));
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(network.getNumConnections(), 1);
    EXPECT_EQ(closed_by_manager(), BURST - 1);
    const std::string log_text = env.readLog();
    int at_limit_lines = 0;
    // Counts the occurrences by restarting the search one character after each match; every
    // refused connection must have logged its own line.
    for (size_t at = log_text.find("but at limit (1)."); at != std::string::npos;
         at = log_text.find("but at limit (1).", at + 1))
        ++at_limit_lines;
    EXPECT_EQ(at_limit_lines, BURST - 1);

    // Destroying the peers closes their sockets, which is how the manager learns that the accepted
    // one has gone.
    burst.clear();
    EXPECT_TRUE(pollUntilClosed()) << "the one accepted peer left with the rest";
    expectSlotFree();
}

} // namespace
