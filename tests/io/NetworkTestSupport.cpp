/*
 * Provides the far side of the tests' connections: a polling helper, a raw TCP client, message
 * framing and a recorder of network events. No threads are started, so waits are polls with a
 * deadline through waitUntil(), and the peer's reads use MSG_DONTWAIT. LoopbackPeer owns one
 * socket, with -1 standing for closed, and takes its size fields from ks::writeMessageSize(), as
 * framed() does. NetworkRecorder can read a message from the manager while still handling the
 * event that reports it.
 */
#include "tests/io/NetworkTestSupport.h"

#include "engine/io/MessageSize.h"
#include "engine/io/NetworkManager.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace kstest {

// The condition is tried before the clock is checked, so a timeout of 0 still gives one try.
bool waitUntil(const std::function<bool()>& condition, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

LoopbackPeer::LoopbackPeer(int port, bool wait) {
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (wait ? 0 : SOCK_NONBLOCK), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // EINPROGRESS is the normal answer to a non-blocking connect(); after any other failure
    // isOpen() is false.
    if (::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == -1 && errno != EINPROGRESS)
        close();
}

LoopbackPeer::~LoopbackPeer() { close(); }

void LoopbackPeer::sendBytes(const std::vector<unsigned char>& bytes) {
    size_t sent = 0;
    while (isOpen() && sent < bytes.size()) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of SIGPIPE.
        const ssize_t result = ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (result <= 0)
            return;
        sent += static_cast<size_t>(result);
    }
}

void LoopbackPeer::sendSizeField(int size) {
    std::vector<unsigned char> field(ks::MESSAGE_SIZE_BYTES);
    // The size is written unchecked, which lets a test announce a false one.
    ks::writeMessageSize(size, field.data());
    sendBytes(field);
}

void LoopbackPeer::sendMessage(const std::string& payload) { sendBytes(framed(payload)); }

void LoopbackPeer::close() {
    if (isOpen())
        ::close(m_socket);
    // Makes a repeated close harmless, such as the destructor's after an explicit one.
    m_socket = -1;
}

void LoopbackPeer::reset() {
    // Lingering switched on with a time of 0 makes close() send a reset.
    const linger abort_at_once{1, 0};
    ::setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &abort_at_once, sizeof abort_at_once);
    close();
}

bool LoopbackPeer::seesClosed(int timeout_ms) {
    return waitUntil(
        [this] {
            unsigned char byte;
            // 0 is the end of stream, and "would block" means still open. A waiting byte is
            // consumed by this check.
            const ssize_t result = ::recv(m_socket, &byte, 1, MSG_DONTWAIT);
            return result == 0 || (result < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        },
        timeout_ms);
}

std::vector<unsigned char> LoopbackPeer::receive(int n, int timeout_ms) {
    std::vector<unsigned char> bytes(static_cast<size_t>(n));
    size_t got = 0;
    waitUntil(
        [&] {
            const ssize_t result = ::recv(m_socket, bytes.data() + got, bytes.size() - got, MSG_DONTWAIT);
            if (result > 0)
                got += static_cast<size_t>(result);
            // Stops early at the end of stream; bytes is then cut to what came.
            return got == bytes.size() || result == 0;
        },
        timeout_ms);
    bytes.resize(got);
    return bytes;
}

std::vector<unsigned char> framed(const std::string& payload) {
    std::vector<unsigned char> bytes(ks::MESSAGE_SIZE_BYTES + payload.size());
    // The size counts its own field: "hello" gives 4 + 5 = 9.
    ks::writeMessageSize(static_cast<int>(bytes.size()), bytes.data());
    std::copy(payload.begin(), payload.end(), bytes.begin() + ks::MESSAGE_SIZE_BYTES);
    return bytes;
}

NetworkRecorder::NetworkRecorder(bool read_messages) : m_read_messages(read_messages) {
    registerInterest(ks::NETWORK_EVENT);
}

int NetworkRecorder::eventHandler(const ks::Event* p_event) {
    const auto* p_network = dynamic_cast<const ks::EventNetwork*>(p_event);
    if (!p_network)
        return 0;
    // Recorded before any reading, so the event is kept even if receive() fails.
    m_records.push_back({p_network->getLabel(), p_network->getSocketIndex(), p_network->getBytes()});
    if (m_read_messages && p_network->getLabel() == ks::NETWORK_DATA) {
        std::vector<unsigned char> message(static_cast<size_t>(p_network->getBytes()));
        if (ks::NetworkManager::getInstance().receive(p_network->getSocketIndex(), message.data(),
                                                      p_network->getBytes()) == 0)
            m_messages.push_back(message);
    }
    return 1;
}

int NetworkRecorder::count(ks::NetworkLabel label) const {
    int n = 0;
    for (const Record& record : m_records)
        n += record.label == label;
    return n;
}

} // namespace kstest
