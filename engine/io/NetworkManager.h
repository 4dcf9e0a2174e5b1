#pragma once

#include "engine/world/EventManager.h"

#include <string>
#include <vector>

namespace ks {

/// The port a server listens on and a client connects to unless told otherwise.
inline const std::string DEFAULT_NETWORK_PORT = "9876";
/// A server listens on this address unless told otherwise, so that a game
/// never opens itself to the network by accident.
inline const std::string LOOPBACK_ADDRESS = "127.0.0.1";
/// The largest message a connection may announce unless told otherwise.
constexpr int DEFAULT_MAX_MESSAGE_SIZE = 64 * 1024;
/// @name Network time-outs
/// How long setting up a connection and sending one buffer may wait.
/// @{

constexpr int CONNECT_TIMEOUT_MS = 3000; ///< Setting up a connection, in milliseconds.
constexpr int SEND_TIMEOUT_MS = 1000;    ///< Sending one buffer, in milliseconds.
/// @}

/// TCP connections to peers. The manager accepts connections without waiting,
/// keeps them in a list (a connection's place in the list is its socket index)
/// and tells the objects interested in "ks-network" when a connection was
/// accepted or closed and when a complete message is waiting on one.
///
/// Every message starts with its size, see MessageSize.h. The manager only
/// peeks at that size; the object that gets NETWORK_DATA reads the whole
/// message, size field included, with receive(). Peers are never trusted: a
/// size that can never make a message, and a peer that has gone away, close
/// the connection (NETWORK_CLOSE) instead of holding it.
class NetworkManager : public EventManager {
public:
    /// The one instance.
    static NetworkManager& getInstance();

    /// 0, or 1 when the socket layer cannot be prepared; -1 on a platform
    /// that has no sockets at all (a web page), reported once a run.
    int startUp() override;
    /// Closes every connection (the last one first) and the listening socket.
    void shutDown() override;

    /// True for "ks-network" and the three other network types; any other
    /// type is refused with an error line.
    bool isValid(const std::string& event_type) const override;

    /// Listens for connections on the port, on the loopback address unless
    /// another address is named. 0, or -1 with a log line.
    int setUpServer(const std::string& port = DEFAULT_NETWORK_PORT, const std::string& address = LOOPBACK_ADDRESS);
    /// Connects to a server and adds the connection at the end of the list.
    /// 0, or -1 with a log line (also when the list is at its maximum).
    int connectToServer(const std::string& host, const std::string& port = DEFAULT_NETWORK_PORT);

    /// Whether the manager listens for connections.
    bool isServer() const { return m_listen_socket >= 0; }
    /// The port the server listens on (useful after asking for port "0"), or -1.
    int getServerPort() const;
    /// The number of open connections.
    int getNumConnections() const { return static_cast<int>(m_connections.size()); }

    /// The most connections the list holds; connections over it are accepted
    /// and closed at once. -1 for a negative maximum.
    int setMaxSockets(int max_sockets);
    /// The most connections the list holds.
    int getMaxSockets() const { return m_max_sockets; }

    /// The largest message size a peer may announce; receive buffers are made
    /// at least this large so that such a message can be waiting in full.
    /// -1 for a size that cannot hold the size field.
    int setMaxMessageSize(int max_message_size);
    /// The largest message size a peer may announce, in bytes.
    int getMaxMessageSize() const { return m_max_message_size; }

    /// Accepts one pending connection: its socket index, -1 when none was
    /// pending or it was refused at the maximum, -2 on an error (also when
    /// the manager is not set up as a server).
    int accept();

    /// The number of bytes waiting on the connection, or -1 with an error line.
    int isData(int sock_index) const;

    /// 1 when a complete message is waiting on the connection (a NETWORK_DATA
    /// event with its size was delivered), 0 when not, -1 on an error. A
    /// message size outside 4 to the maximum message size is a protocol error
    /// that closes the connection; so does a peer that has gone away while no
    /// complete message is waiting.
    int genDataEvents(int sock_index);

    /// Sends the whole buffer, waiting at most SEND_TIMEOUT_MS for the peer to
    /// take it. 0, or -1 with a log line; after a failure part of the buffer
    /// may have been sent, so the stream is best closed.
    int send(int sock_index, const void* p_buffer, int bytes);
    /// Reads exactly bytes waiting bytes into the buffer. 0, or -1 with a log
    /// line, reading nothing, when fewer are waiting.
    int receive(int sock_index, void* p_buffer, int bytes);

    /// Closes the connection, delivers NETWORK_CLOSE with its index and removes
    /// it (later connections move down one index). 0, or -1 when the index is
    /// out of range.
    int close(int sock_index);

private:
    NetworkManager();

    // The connection's socket, or -1 when the index names none.
    int socketAt(int sock_index) const;
    int addConnection(int socket);
    // Makes the socket's receive buffer hold the largest message, warning
    // when the system grants less.
    void sizeReceiveBuffer(int socket) const;
    int deliver(int label, int sock_index, int bytes) const;
    // Whether the peer has closed the connection or reset it, asked without
    // waiting. Bytes still waiting are not read.
    bool peerHasLeft(int socket) const;
    // Closes the connection of a peer that has left; 0 (no message).
    int dropVanishedPeer(int sock_index);
    void writeErrorLine(int code) const;

    int m_listen_socket = -1;
    std::vector<int> m_connections;
    int m_max_sockets = 1;
    int m_max_message_size = DEFAULT_MAX_MESSAGE_SIZE;
    bool m_reported_missing_sockets = false;
};

} // namespace ks
