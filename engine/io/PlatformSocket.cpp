/*
 * Wraps IPv4 TCP sockets so that work on an open connection does not block; name lookup,
 * openConnection and waitWritable are the calls that may wait. An address goes from lookUpIPv4
 * into openListener or openConnection, and the descriptor they or acceptConnection return belongs
 * to the caller until closeSocket. Calls that return a descriptor or a size report failure as -1
 * with the reason in errno, to be read before another system call replaces it. lookUpIPv4 instead
 * returns a resolver code, which is not an errno value.
 */
#include "engine/io/PlatformSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ks::platform {

namespace {

// Counts entries into this wrapper, not system calls: openListener adds one although it makes
// several. It is a plain integer without locking.
std::uint64_t call_count = 0;

void countCall() { ++call_count; }

// Closes a half-made socket without losing the error that made it fail.
int failAndClose(int socket) {
    // close() may set errno itself, so the first error is put back; a connection that ran out of
    // time still reports ETIMEDOUT.
    const int error = errno;
    ::close(socket);
    errno = error;
    return -1;
}

int newStreamSocket() { return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }

int setNonBlocking(int socket) {
    // The current flags are read first because F_SETFL replaces the whole set.
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags == -1)
        return -1;
    return ::fcntl(socket, F_SETFL, flags | O_NONBLOCK);
}

int receiveBufferSize(int socket) {
    int size = 0;
    socklen_t length = sizeof size;
    if (::getsockopt(socket, SOL_SOCKET, SO_RCVBUF, &size, &length) == -1)
        return -1;
    return size;
}

// Returns the size in force, which can be below the request when the system caps it, so callers
// that care must compare. With 131072 in force, a request for 65536 changes nothing and returns
// 131072.
int raiseReceiveBuffer(int socket, int bytes) {
    const int current = receiveBufferSize(socket);
    if (current < 0 || current >= bytes)
        return current;
    if (::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == -1)
        return -1;
    return receiveBufferSize(socket);
}

// Waits for a connection begun without blocking to complete or fail.
int finishConnect(int socket, int timeout_ms) {
    pollfd request{socket, POLLOUT, 0};
    const int ready = ::poll(&request, 1, timeout_ms);
    if (ready == 0)
        errno = ETIMEDOUT;
    if (ready <= 0)
        return -1;
    // poll() also wakes for a connection that failed, so only SO_ERROR tells success from, say, a
    // refusal.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == -1)
        return -1;
    if (error != 0) {
        errno = error;
        return -1;
    }
    return 0;
}

} // namespace

const char* whySocketsAreMissing() { return nullptr; }

int startSockets() {
    countCall();
    return 0;
}

int lookUpIPv4(const char* host, const char* port, sockaddr_in& address) {
    countCall();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* p_found = nullptr;
    const int result = ::getaddrinfo(host, port, &hints, &p_found);
    if (result != 0)
        return result;
    // The AF_INET hint makes every result a sockaddr_in, so the copy fits. Only the first result
    // is used.
    std::memcpy(&address, p_found->ai_addr, sizeof address);
    ::freeaddrinfo(p_found);
    return 0;
}

std::string lookUpErrorText(int code) { return ::gai_strerror(code); }

int openListener(const sockaddr_in& address, int receive_buffer) {
    countCall();
    const int listener = newStreamSocket();
    if (listener == -1)
        return -1;
    // A restarted server may take its port back at once instead of waiting
    // for the old connections to time out.
    const int reuse = 1;
    // The chain stops at the first failure. Address reuse must be set before bind(), and the
    // buffer before listen(), so that accepted sockets start with it.
    if (::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) == -1 ||
        raiseReceiveBuffer(listener, receive_buffer) == -1 || setNonBlocking(listener) == -1 ||
        ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == -1 ||
        ::listen(listener, SOMAXCONN) == -1)
        return failAndClose(listener);
    return listener;
}

int openConnection(const sockaddr_in& address, int receive_buffer, int timeout_ms) {
    countCall();
    const int connection = newStreamSocket();
    if (connection == -1)
        return -1;
    if (raiseReceiveBuffer(connection, receive_buffer) == -1 || setNonBlocking(connection) == -1)
        return failAndClose(connection);
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return connection;
    // EINPROGRESS is the normal answer of a non-blocking connect(); any other error is final.
    if (errno != EINPROGRESS || finishConnect(connection, timeout_ms) == -1)
        return failAndClose(connection);
    return connection;
}

int acceptConnection(int listener) {
    countCall();
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    // Linux does not pass the listener's non-blocking flag on to accepted sockets, so both flags
    // are asked for here.
    return ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

bool isWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

int localEndpoint(int socket, std::string& address) {
    countCall();
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // After binding to port 0 this yields the port the system picked.
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) == -1)
        return -1;
    char text[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
    address = text;
    return ntohs(local.sin_port);
}

int ensureReceiveBuffer(int socket, int bytes) {
    countCall();
    return raiseReceiveBuffer(socket, bytes);
}

int bytesWaiting(int socket) {
    countCall();
    int count = 0;
    // A count of 0 fits both a quiet peer and one that has closed; peek() tells them apart, with
    // -1 for the first and 0 for the second.
    if (::ioctl(socket, FIONREAD, &count) == -1)
        return -1;
    return count;
}

int peek(int socket, void* buffer, int size) {
    countCall();
    return static_cast<int>(::recv(socket, buffer, static_cast<size_t>(size), MSG_PEEK | MSG_DONTWAIT));
}

int receive(int socket, void* buffer, int size) {
    countCall();
    return static_cast<int>(::recv(socket, buffer, static_cast<size_t>(size), MSG_DONTWAIT));
}

int send(int socket, const void* buffer, int size) {
    countCall();
    // May take fewer bytes than asked: a result of 300 for 1000 leaves 700 for the caller to send.
    return static_cast<int>(::send(socket, buffer, static_cast<size_t>(size), MSG_NOSIGNAL | MSG_DONTWAIT));
}

bool waitWritable(int socket, int timeout_ms) {
    countCall();
    pollfd request{socket, POLLOUT, 0};
    // poll() can also return 1 for an error alone, hence the check of POLLOUT.
    return ::poll(&request, 1, timeout_ms) == 1 && (request.revents & POLLOUT);
}

bool hasHungUp(int socket) {
    countCall();
    // Only POLLRDHUP is requested, so waiting data does not wake poll(); POLLHUP and POLLERR are
    // reported unasked.
    pollfd request{socket, POLLRDHUP, 0};
    if (::poll(&request, 1, 0) != 1)
        return false;
    return request.revents & (POLLRDHUP | POLLHUP | POLLERR);
}

int closeSocket(int socket) {
    countCall();
    return ::close(socket);
}

int lastSocketError() { return errno; }

std::string socketErrorText(int code) {
    std::string text = std::strerror(code);
    return text.substr(0, text.find_first_of("\r\n"));
}

std::uint64_t socketCallCount() { return call_count; }

} // namespace ks::platform
