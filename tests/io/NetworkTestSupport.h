#pragma once

#include "engine/io/EventNetwork.h"
#include "engine/world/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace kstest {

// Calls the condition until it holds or timeout_ms have passed; whether it held.
bool waitUntil(const std::function<bool()>& condition, int timeout_ms = 2000);

// The far end of a connection to the network manager's server: a raw TCP
// client on 127.0.0.1 that can also misbehave (lie about sizes, vanish,
// reset the connection).
class LoopbackPeer {
public:
    // Connects to 127.0.0.1 on the port; with wait false the connection is
    // only begun (for bursts of many).
    explicit LoopbackPeer(int port, bool wait = true);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    bool isOpen() const { return m_socket >= 0; }

    void sendBytes(const std::vector<unsigned char>& bytes);
    // The 4-byte little-endian size field alone.
    void sendSizeField(int size);
    // A whole framed message: size field, then the payload.
    void sendMessage(const std::string& payload);

    // Closes this end in good order.
    void close();
    // Aborts the connection: the manager's end gets a reset, not an end of stream.
    void reset();

    // Whether the manager closed its end within the time (end of stream or reset).
    bool seesClosed(int timeout_ms = 2000);
    // Exactly n bytes from the manager, or fewer if they do not come in time.
    std::vector<unsigned char> receive(int n, int timeout_ms = 2000);

private:
    int m_socket = -1;
};

// A framed message as bytes: the size field (size = 4 + payload length), then the payload.
std::vector<unsigned char> framed(const std::string& payload);

// An object that keeps every network event it receives. With reading on,
// it reads each message it is told about, as a game object would.
class NetworkRecorder : public ks::Object {
public:
    struct Record {
        int label;
        int sock_index;
        int bytes;
    };

    explicit NetworkRecorder(bool read_messages = false);

    int eventHandler(const ks::Event* p_event) override;

    const std::vector<Record>& records() const { return m_records; }
    int count(ks::NetworkLabel label) const;
    // The messages read so far, size field included.
    const std::vector<std::vector<unsigned char>>& messages() const { return m_messages; }

private:
    bool m_read_messages;
    std::vector<Record> m_records;
    std::vector<std::vector<unsigned char>> m_messages;
};

} // namespace kstest
