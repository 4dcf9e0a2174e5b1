#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>

// The socket calls the network manager needs, over POSIX sockets. Every
// function here returns what the system call returned; on failure the
// system's error code is left for lastSocketError().
namespace ks::platform {

/// Why this platform has no network sockets at all (a web page), or null
/// where it has them.
const char* whySocketsAreMissing();

/// Prepares the socket layer. POSIX sockets need no preparation: always 0.
int startSockets();

/// Looks up an IPv4 address and TCP port ("127.0.0.1", "9876"). Returns 0, or
/// a resolver error code whose text is lookUpErrorText().
int lookUpIPv4(const char* host, const char* port, sockaddr_in& address);
/// The resolver's words for a lookUpIPv4 error code.
std::string lookUpErrorText(int code);

/// A non-blocking TCP socket listening on the address, its receive buffer at
/// least receive_buffer bytes (accepted sockets inherit it). -1 on failure.
int openListener(const sockaddr_in& address, int receive_buffer);
/// A non-blocking TCP socket connected to the address, waiting at most
/// timeout_ms for the connection; receive buffer as above. -1 on failure
/// (ETIMEDOUT when the wait ran out).
int openConnection(const sockaddr_in& address, int receive_buffer, int timeout_ms);

/// Takes a pending connection without waiting: the new socket is non-blocking
/// and closed on exec. -1 on failure; isWouldBlock() tells "none pending".
int acceptConnection(int listener);
/// Whether the error code means that the call would have had to wait.
bool isWouldBlock(int error);

/// The local port a socket is bound to, or -1; address gets the local IPv4
/// address as text.
int localEndpoint(int socket, std::string& address);

/// Raises the socket's receive buffer to at least bytes (never lowers it).
/// Returns the buffer size the system granted, or -1.
int ensureReceiveBuffer(int socket, int bytes);

/// The number of bytes that can be read without waiting (FIONREAD), or -1.
int bytesWaiting(int socket);

/// Copies up to size waiting bytes without removing them and without waiting.
/// 0 means the peer has closed its side and nothing is left to read.
int peek(int socket, void* buffer, int size);
/// Reads up to size waiting bytes without waiting.
int receive(int socket, void* buffer, int size);
/// Writes up to size bytes without waiting. A peer that has gone away gives
/// an error (EPIPE), never a signal that would end the process.
int send(int socket, const void* buffer, int size);

/// Waits at most timeout_ms until the socket can take more bytes.
bool waitWritable(int socket, int timeout_ms);
/// Whether the peer has closed its side or the connection has failed, asked
/// without waiting and without reading.
bool hasHungUp(int socket);

/// Closes the socket; 0, or -1 on failure.
int closeSocket(int socket);

/// The system's error code of the last failed call.
int lastSocketError();
/// The system's text for an error code, cut at its first line break.
std::string socketErrorText(int code);

/// How many calls reached the socket layer in this process; a program that
/// has networking switched off can show with it that it made none.
std::uint64_t socketCallCount();

} // namespace ks::platform
