// Arbitrary bytes arriving on a loopback connection to the network manager,
// and the data events they raise. The first byte is a small script for the
// peer; the rest is what it sends:
//   bit 0     set: nobody reads the messages (they stay waiting);
//   bits 1-2  how the peer ends: 0 it stays, 1 it closes, 2 it resets,
//             3 it closes before sending its last piece;
//   bits 3-5  into how many pieces (1 to 8) the bytes are cut, with the
//             manager polled between pieces as the game loop would.
// Every data event must announce a size from 4 to the maximum, the message
// read must begin with that size, and a peer that has gone must be dropped
// once its complete messages are read.
// A peer that stays keeps its connection for the next input: opening,
// accepting and closing one per input cost more than the reading fuzzed.
// What an input leaves waiting is read away before the next begins, so that
// every input meets a fresh stream of messages.
#include "engine/io/EventNetwork.h"
#include "engine/io/MessageSize.h"
#include "engine/io/NetworkManager.h"
#include "engine/world/Object.h"
#include "fuzz/support/FuzzSupport.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

ks::NetworkManager& network() { return ks::NetworkManager::getInstance(); }

// Reads every message it is told about, as a game object would, and checks
// what the events say against what arrives.
class MessageReader : public ks::Object {
public:
    MessageReader() { registerInterest(ks::NETWORK_EVENT); }

    bool reading = true;

    int eventHandler(const ks::Event* p_event) override {
        const auto* p_network = dynamic_cast<const ks::EventNetwork*>(p_event);
        if (!p_network || p_network->getLabel() != ks::NETWORK_DATA)
            return 0;
        const int bytes = p_network->getBytes();
        ksfuzz::check(bytes >= ks::MESSAGE_SIZE_BYTES && bytes <= network().getMaxMessageSize(),
                      "a data event with a size no message can have");
        if (!reading)
            return 1;
        std::vector<unsigned char> message(static_cast<std::size_t>(bytes));
        ksfuzz::check(network().receive(p_network->getSocketIndex(), message.data(), bytes) == 0,
                      "the announced message cannot be read");
        ksfuzz::check(ks::readMessageSize(message.data()) == bytes, "the message read does not begin with its size");
        return 1;
    }
};

MessageReader* g_reader = nullptr;
int g_port = 0;
// The peer's end of the connection kept from the last input; -1 when there
// is none.
int g_peer = -1;

// The game loop's polling, bounded: rounds while a connection had a
// message. Whether any had one.
bool poll() {
    bool any = false;
    for (int round = 0; round < 4 && network().getNumConnections() > 0; ++round) {
        bool had_message = false;
        for (int i = 0; i < network().getNumConnections(); ++i)
            had_message |= network().genDataEvents(i) > 0;
        if (!had_message)
            break;
        any = true;
    }
    return any;
}

// A fresh connection from a raw client socket, accepted by the manager.
// Connecting is retried for a moment: tens of thousands of connections a
// minute can leave the system briefly short of local ports.
int connectPeer() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(g_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int peer = -1;
    for (int tries = 0; peer < 0; ++tries) {
        peer = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (peer < 0)
            ksfuzz::fail("no socket for the peer");
        if (::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            if (tries == 2000) {
                std::perror("connect");
                ksfuzz::fail("cannot connect to the manager's server");
            }
            ::close(peer);
            peer = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Every piece goes out as it is sent, as the script cuts it, rather than
    // held back until the manager's end acknowledges the last one.
    const int no_delay = 1;
    if (::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &no_delay, sizeof no_delay) != 0)
        ksfuzz::fail("cannot turn off the peer's send delay");
    for (int tries = 0; network().accept() < 0; ++tries) {
        if (tries > 2000)
            ksfuzz::fail("the manager never accepted the connection");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return peer;
}

void sendAll(int peer, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(peer, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return; // the manager has closed the connection
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

// Bytes the peer was given to send that have not yet gone out; on loopback
// a byte that has gone out is waiting at the manager's end. (Bytes sent but
// not yet acknowledged do not count: the acknowledgement may be delayed.)
int inFlight(int peer) {
    int bytes = 0;
    if (::ioctl(peer, SIOCOUTQNSD, &bytes) != 0)
        ksfuzz::fail("cannot ask the peer's send queue");
    return bytes;
}

// Makes the kept connection a fresh stream for the next input: once all the
// peer sent has arrived, whatever the input left waiting (a part of a
// message, or messages nobody read) is read away.
void clearStream(int peer) {
    for (int waits = 0; inFlight(peer) > 0; ++waits) {
        if (waits > 2000)
            ksfuzz::fail("the peer's bytes never arrive");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    static std::vector<unsigned char> leftover;
    const int waiting = network().isData(0);
    if (waiting <= 0)
        return;
    leftover.resize(static_cast<std::size_t>(waiting));
    ksfuzz::check(network().receive(0, leftover.data(), waiting) == 0, "what an input left waiting cannot be read");
}

void endPeer(int& peer, bool reset) {
    if (peer < 0)
        return;
    if (reset) {
        const linger abort_at_once{1, 0};
        ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort_at_once, sizeof abort_at_once);
    }
    ::close(peer);
    peer = -1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ksfuzz::startQuietLog();
    if (network().startUp() != 0 || network().setUpServer("0") != 0)
        ksfuzz::fail("the network manager cannot serve on the loopback address");
    g_port = network().getServerPort();
    g_reader = new MessageReader;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ksfuzz::beginInput();
    if (size == 0)
        return 0;
    const unsigned script = data[0];
    const bool reading = (script & 1) == 0;
    const unsigned ending = (script >> 1) & 3;
    const std::size_t pieces = 1 + ((script >> 3) & 7);
    ++data;
    --size;

    g_reader->reading = reading;
    int& peer = g_peer;
    if (peer < 0)
        peer = connectPeer();
    const std::size_t piece = size / pieces + 1;
    for (std::size_t offset = 0; offset < size; offset += piece) {
        const bool last = offset + piece >= size;
        if (last && ending == 3)
            endPeer(peer, false);
        if (peer >= 0)
            sendAll(peer, data + offset, std::min(piece, size - offset));
        poll();
    }
    if (ending == 1 || ending == 2)
        endPeer(peer, ending == 2);
    poll();

    if (peer < 0 && reading) {
        // Loopback delivers at once, but give the system a moment anyway
        // when a poll finds nothing to read.
        for (int waits = 0; network().getNumConnections() > 0;) {
            if (poll())
                continue;
            if (++waits > 2000)
                ksfuzz::fail("a peer that has gone is never dropped");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The connection is kept while both ends hold it; a manager that
    // closed its end (on a size no message can have) needs a new one.
    if (peer >= 0 && network().getNumConnections() == 1) {
        clearStream(peer);
        return 0;
    }
    while (network().getNumConnections() > 0)
        network().close(network().getNumConnections() - 1);
    endPeer(peer, false);
    return 0;
}
