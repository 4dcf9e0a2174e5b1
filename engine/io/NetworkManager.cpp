#include "engine/io/NetworkManager.h"

#include "engine/core/LogManager.h"
#include "engine/core/PlatformTime.h"
#include "engine/io/EventNetwork.h"
#include "engine/io/MessageSize.h"
#include "engine/io/PlatformSocket.h"

#include <algorithm>

namespace ks {

namespace {

// Marks a connection that is being closed, until it leaves the list.
constexpr int CLOSING = -1;

LogManager& log() { return LogManager::getInstance(); }

EventManager& networkManager() { return NetworkManager::getInstance(); }

// Objects register for the network's events with this manager. The claim is
// made where the manager is defined, so that every program that can produce
// these events has it before any object registers, whatever else it links.
bool claimNetworkEventTypes() {
    for (const std::string& type : {NETWORK_EVENT, KEYBOARD_NETWORK_EVENT, MOUSE_NETWORK_EVENT, CUSTOM_NETWORK_EVENT})
        EventManager::claimEventType(type, networkManager);
    return true;
}

const bool NETWORK_EVENT_TYPES_CLAIMED = claimNetworkEventTypes();

} // namespace

NetworkManager::NetworkManager() { setType("NetworkManager"); }

NetworkManager& NetworkManager::getInstance() {
    static NetworkManager network_manager;
    return network_manager;
}

int NetworkManager::startUp() {
    if (const char* why = platform::whySocketsAreMissing()) {
        setStartUpFailure(why);
        if (!m_reported_missing_sockets)
            log().writeLog("NetworkManager::startUp(): Error! Not started: %s.", why);
        m_reported_missing_sockets = true;
        return -1;
    }
    if (platform::startSockets() != 0) {
        setStartUpFailure("cannot start the network (error " + std::to_string(platform::lastSocketError()) + ")");
        log().writeLog("NetworkManager::startUp(): Error! WSAStartup() code : %d", platform::lastSocketError());
        return 1;
    }
    Manager::startUp();
    log().writeLog(5, "NetworkManager::startUp(): successfully started.");
    return 0;
}

void NetworkManager::shutDown() {
    // From the last connection down, so each keeps its index until it closes.
    while (!m_connections.empty())
        close(getNumConnections() - 1);
    if (isServer()) {
        platform::closeSocket(m_listen_socket);
        m_listen_socket = -1;
    }
    Manager::shutDown();
    log().writeLog(5, "NetworkManager::shutDown(): successfully stopped.");
}

bool NetworkManager::isValid(const std::string& event_type) const {
    if (event_type == NETWORK_EVENT || event_type == KEYBOARD_NETWORK_EVENT || event_type == MOUSE_NETWORK_EVENT ||
        event_type == CUSTOM_NETWORK_EVENT)
        return true;
    log().writeLog("NetworkManager::isValid(): Error! NetworkManager does not handle %s.", event_type.c_str());
    return false;
}

int NetworkManager::setUpServer(const std::string& port, const std::string& address) {
    if (isServer()) {
        log().writeLog("NetworkManager::setUpServer(): Error! Already set up as server.");
        return -1;
    }
    sockaddr_in local{};
    const int lookup = platform::lookUpIPv4(address.c_str(), port.c_str(), local);
    if (lookup != 0) {
        log().writeLog("NetworkManager::setUpServer(): Error! Cannot use address %s port %s: %s", address.c_str(),
                       port.c_str(), platform::lookUpErrorText(lookup).c_str());
        return -1;
    }
    const int listener = platform::openListener(local, m_max_message_size);
    if (listener < 0) {
        const int code = platform::lastSocketError();
        log().writeLog("NetworkManager::setUpServer(): Error! Cannot listen on %s port %s:", address.c_str(),
                       port.c_str());
        writeErrorLine(code);
        return -1;
    }
    m_listen_socket = listener;
    std::string bound_address;
    const int bound_port = platform::localEndpoint(listener, bound_address);
    log().writeLog(1, "NetworkManager::setUpServer(): Listening on %s port %d.", bound_address.c_str(), bound_port);
    return 0;
}

int NetworkManager::connectToServer(const std::string& host, const std::string& port) {
    if (getNumConnections() >= m_max_sockets) {
        log().writeLog("NetworkManager::connectToServer(): Error! At limit (%d) of connections.", m_max_sockets);
        return -1;
    }
    sockaddr_in remote{};
    const int lookup = platform::lookUpIPv4(host.c_str(), port.c_str(), remote);
    if (lookup != 0) {
        log().writeLog("NetworkManager::connectToServer(): Error! Cannot find %s port %s: %s", host.c_str(),
                       port.c_str(), platform::lookUpErrorText(lookup).c_str());
        return -1;
    }
    const int socket = platform::openConnection(remote, m_max_message_size, CONNECT_TIMEOUT_MS);
    if (socket < 0) {
        const int code = platform::lastSocketError();
        log().writeLog("NetworkManager::connectToServer(): Error! Cannot connect to %s port %s:", host.c_str(),
                       port.c_str());
        writeErrorLine(code);
        return -1;
    }
    log().writeLog(1, "NetworkManager::connectToServer(): Connected to %s port %s.", host.c_str(), port.c_str());
    addConnection(socket);
    return 0;
}

int NetworkManager::getServerPort() const {
    std::string address;
    return isServer() ? platform::localEndpoint(m_listen_socket, address) : -1;
}

int NetworkManager::setMaxSockets(int max_sockets) {
    if (max_sockets < 0) {
        log().writeLog("NetworkManager::setMaxSockets(): Error! Maximum %d is negative.", max_sockets);
        return -1;
    }
    m_max_sockets = max_sockets;
    return 0;
}

int NetworkManager::setMaxMessageSize(int max_message_size) {
    if (max_message_size < MESSAGE_SIZE_BYTES) {
        log().writeLog("NetworkManager::setMaxMessageSize(): Error! %d bytes cannot hold the size field.",
                       max_message_size);
        return -1;
    }
    if (max_message_size == m_max_message_size)
        return 0;
    m_max_message_size = max_message_size;
    if (isServer())
        sizeReceiveBuffer(m_listen_socket);
    for (int socket : m_connections)
        if (socket != CLOSING)
            sizeReceiveBuffer(socket);
    return 0;
}

int NetworkManager::accept() {
    if (!isServer()) {
        log().writeLog("NetworkManager::accept(): Error! Not setup as server.");
        return -2;
    }
    const int socket = platform::acceptConnection(m_listen_socket);
    if (socket < 0) {
        const int code = platform::lastSocketError();
        if (platform::isWouldBlock(code)) {
            log().writeLog(15, "NetworkManager::accept(): No new connection. Not blocking.");
            return -1;
        }
        log().writeLog("NetworkManager::accept(): Error! accept() returned:");
        writeErrorLine(code);
        return -2;
    }
    if (getNumConnections() >= m_max_sockets) {
        log().writeLog(1, "NetworkManager::accept(): Warning! accept() connection, but at limit (%d).", m_max_sockets);
        log().writeLog(1, "\tUse NM.setMaxSockets() to change.");
        platform::closeSocket(socket);
        return -1;
    }
    log().writeLog(1, "NetworkManager::accept(): New connection.");
    const int sock_index = addConnection(socket);
    deliver(NETWORK_ACCEPT, sock_index, 0);
    return sock_index;
}

int NetworkManager::isData(int sock_index) const {
    const int socket = socketAt(sock_index);
    if (socket < 0) {
        log().writeLog("NetworkManager::isData(): Error! Sock index %d not connected.", sock_index);
        return -1;
    }
    const int waiting = platform::bytesWaiting(socket);
    if (waiting < 0) {
        const int code = platform::lastSocketError();
        log().writeLog("NetworkManager::isData(): Error! ioctl()/ioctlsocket() returned:");
        writeErrorLine(code);
    }
    return waiting;
}

int NetworkManager::genDataEvents(int sock_index) {
    const int socket = socketAt(sock_index);
    if (socket < 0)
        return 0;
    const int waiting = isData(sock_index);
    // An unreadable count is not trusted either way: the peek below decides.
    if (waiting >= 0 && waiting < MESSAGE_SIZE_BYTES)
        return dropVanishedPeer(sock_index);

    unsigned char size_field[MESSAGE_SIZE_BYTES];
    const int peeked = platform::peek(socket, size_field, MESSAGE_SIZE_BYTES);
    if (peeked < 0) {
        const int code = platform::lastSocketError();
        if (platform::isWouldBlock(code))
            return 0;
        log().writeLog("NetworkManager::genDataEvents(): Error! recv() returned:");
        writeErrorLine(code);
        return -1;
    }
    // The size is only ever taken from four bytes actually read.
    if (peeked < MESSAGE_SIZE_BYTES)
        return dropVanishedPeer(sock_index);

    // A size below the size field itself would count as complete at once and
    // forever; one above the maximum could never be waiting in full. Either
    // way the peer does not speak this protocol.
    const int size = readMessageSize(size_field);
    if (size < MESSAGE_SIZE_BYTES || size > m_max_message_size) {
        log().writeLog("NetworkManager::genDataEvents(): Error! Sock index %d sent message size %d, not in [%d,%d]. "
                       "Closing it.",
                       sock_index, size, MESSAGE_SIZE_BYTES, m_max_message_size);
        close(sock_index);
        return -1;
    }
    // Only this manager reads the socket, so what was waiting before the
    // peek still is: the count is asked again only when it fell short.
    if (waiting < size && isData(sock_index) < size)
        return dropVanishedPeer(sock_index);

    log().writeLog(15, "NetworkManager::genDataEvents(): have full message (%d bytes).", size);
    deliver(NETWORK_DATA, sock_index, size);
    return 1;
}

int NetworkManager::send(int sock_index, const void* p_buffer, int bytes) {
    const int socket = socketAt(sock_index);
    if (socket < 0) {
        log().writeLog("NetworkManager::send(): Error! Sock index %d not connected.", sock_index);
        return -1;
    }
    if (!p_buffer || bytes <= 0) {
        log().writeLog("NetworkManager::send(): Error! Nothing to send (%d bytes).", bytes);
        return -1;
    }
    const auto* p_bytes = static_cast<const unsigned char*>(p_buffer);
    const std::uint64_t deadline = platform::monotonicMilliseconds() + SEND_TIMEOUT_MS;
    int sent = 0;
    while (sent < bytes) {
        const int result = platform::send(socket, p_bytes + sent, bytes - sent);
        if (result > 0) {
            sent += result;
            continue;
        }
        const int code = platform::lastSocketError();
        if (result < 0 && !platform::isWouldBlock(code)) {
            log().writeLog("NetworkManager::send(): Error! send() returned:");
            writeErrorLine(code);
            return -1;
        }
        // The peer's buffers are full: wait for room, but not for ever.
        const std::uint64_t now = platform::monotonicMilliseconds();
        if (now >= deadline || !platform::waitWritable(socket, static_cast<int>(deadline - now))) {
            log().writeLog("NetworkManager::send(): Error! Sock index %d took %d of %d bytes in %d ms.", sock_index,
                           sent, bytes, SEND_TIMEOUT_MS);
            return -1;
        }
    }
    return 0;
}

int NetworkManager::receive(int sock_index, void* p_buffer, int bytes) {
    if (socketAt(sock_index) < 0) {
        log().writeLog("NetworkManager::receive(): Error! Sock index %d not connected.", sock_index);
        return -1;
    }
    if (!p_buffer || bytes <= 0) {
        log().writeLog("NetworkManager::receive(): Error! Nothing to receive into (%d bytes).", bytes);
        return -1;
    }
    const int waiting = isData(sock_index);
    if (waiting < 0)
        return -1;
    if (waiting < bytes) {
        log().writeLog("NetworkManager::receive(): Error! Sock index %d has %d bytes waiting, not %d.", sock_index,
                       waiting, bytes);
        return -1;
    }
    auto* p_bytes = static_cast<unsigned char*>(p_buffer);
    for (int got = 0; got < bytes;) {
        const int result = platform::receive(socketAt(sock_index), p_bytes + got, bytes - got);
        if (result <= 0) {
            const int code = platform::lastSocketError();
            log().writeLog("NetworkManager::receive(): Error! recv() returned:");
            writeErrorLine(code);
            return -1;
        }
        got += result;
    }
    return 0;
}

int NetworkManager::close(int sock_index) {
    if (socketAt(sock_index) < 0) {
        log().writeLog("NetworkManager::close(): sock_index (%d) out of range.", sock_index);
        return -1;
    }
    if (platform::closeSocket(m_connections[sock_index]) == -1) {
        const int code = platform::lastSocketError();
        log().writeLog("NetworkManager::close(): Error! close() returned:");
        writeErrorLine(code);
    }
    // The connection stays in the list, marked as closing, while the close
    // event is delivered, so that a handler sees the indices unchanged but
    // cannot use or close the closed socket again.
    m_connections[sock_index] = CLOSING;
    deliver(NETWORK_CLOSE, sock_index, 0);
    // A handler may have closed other connections meanwhile; every entry
    // marked closing is a closed socket, so removing any one of them keeps
    // the list right.
    m_connections.erase(std::find(m_connections.begin(), m_connections.end(), CLOSING));
    return 0;
}

int NetworkManager::socketAt(int sock_index) const {
    if (sock_index < 0 || sock_index >= getNumConnections())
        return -1;
    return m_connections[sock_index];
}

int NetworkManager::addConnection(int socket) {
    sizeReceiveBuffer(socket);
    m_connections.push_back(socket);
    return getNumConnections() - 1;
}

void NetworkManager::sizeReceiveBuffer(int socket) const {
    const int granted = platform::ensureReceiveBuffer(socket, m_max_message_size);
    if (granted < m_max_message_size)
        log().writeLog(1,
                       "NetworkManager::sizeReceiveBuffer(): Warning! Receive buffer of %d bytes is below the "
                       "largest message (%d bytes).",
                       granted, m_max_message_size);
}

int NetworkManager::deliver(int label, int sock_index, int bytes) const {
    EventNetwork event(label);
    event.setSocketIndex(sock_index);
    event.setBytes(bytes);
    return onEvent(&event);
}

bool NetworkManager::peerHasLeft(int socket) const {
    // With nothing waiting, a one-byte peek reads the end of the stream or
    // the reset; with a partial message waiting, it would read that instead,
    // so the connection's state is asked as well.
    unsigned char byte = 0;
    const int peeked = platform::peek(socket, &byte, 1);
    if (peeked == 0)
        return true;
    // A peek that would block found nothing waiting, not even the end of
    // the stream or an error, so the peer is still there.
    if (peeked < 0)
        return !platform::isWouldBlock(platform::lastSocketError());
    return platform::hasHungUp(socket);
}

int NetworkManager::dropVanishedPeer(int sock_index) {
    if (!peerHasLeft(socketAt(sock_index)))
        return 0;
    log().writeLog(1, "NetworkManager::genDataEvents(): Sock index %d: peer has gone. Closing it.", sock_index);
    close(sock_index);
    return 0;
}

void NetworkManager::writeErrorLine(int code) const {
    const std::string text = platform::socketErrorText(code);
    if (!text.empty())
        log().writeLog("\t%d - %s", code, text.c_str());
}

} // namespace ks
