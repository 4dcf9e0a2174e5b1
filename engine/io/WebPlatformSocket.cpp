// The socket calls in the web build: a page has no TCP sockets, so every
// call fails with ENOSYS and the network manager does not start (its
// start-up fails with one log line). Nothing here reaches the browser.
#include "engine/io/PlatformSocket.h"

#include <cerrno>

namespace ks::platform {

namespace {
std::uint64_t calls = 0;

int unavailable() {
    ++calls;
    return -1;
}
} // namespace

int startSockets() { return unavailable(); }
int lookUpIPv4(const char*, const char*, sockaddr_in&) { return unavailable(); }
std::string lookUpErrorText(int) { return "a web page has no network sockets"; }
int openListener(const sockaddr_in&, int) { return unavailable(); }
int openConnection(const sockaddr_in&, int, int) { return unavailable(); }
int acceptConnection(int) { return unavailable(); }
bool isWouldBlock(int) { return false; }
int localEndpoint(int, std::string&) { return unavailable(); }
int ensureReceiveBuffer(int, int) { return unavailable(); }
int bytesWaiting(int) { return unavailable(); }
int peek(int, void*, int) { return unavailable(); }
int receive(int, void*, int) { return unavailable(); }
int send(int, const void*, int) { return unavailable(); }
bool waitWritable(int, int) { return unavailable() == 0; }
bool hasHungUp(int) { return unavailable() != 0; }
int closeSocket(int) { return unavailable(); }
int lastSocketError() { return ENOSYS; }
std::string socketErrorText(int) { return "a web page has no network sockets"; }
std::uint64_t socketCallCount() { return calls; }

} // namespace ks::platform
