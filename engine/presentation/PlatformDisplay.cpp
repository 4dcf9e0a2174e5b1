#include "engine/presentation/PlatformDisplay.h"

#include "engine/core/AddressSanitizer.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace ks::platform {

namespace {

// A server that is resetting after its last client left refuses connections
// for a fraction of a second; a few tries spaced out cover that.
constexpr int CONNECT_TRIES = 5;
constexpr std::chrono::milliseconds RETRY_PAUSE(100);

} // namespace

DisplayConnection::DisplayConnection() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return;
    for (int attempt = 0; attempt < CONNECT_TRIES; attempt++) {
        if (attempt > 0)
            std::this_thread::sleep_for(RETRY_PAUSE);
        m_display = XOpenDisplay(name);
        if (m_display)
            return;
    }
}

DisplayConnection::~DisplayConnection() {
    if (m_display)
        XCloseDisplay(m_display);
}

void keepGraphicsDriverLoaded() {
#if KS_ADDRESS_SANITIZER
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            static const char SUFFIX[] = "_dri.so";
            const size_t length = info->dlpi_name ? std::strlen(info->dlpi_name) : 0;
            const size_t suffix = sizeof(SUFFIX) - 1;
            if (length > suffix && std::strcmp(info->dlpi_name + length - suffix, SUFFIX) == 0)
                static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    // Opening a loaded library again with RTLD_NODELETE marks it as never
    // to be unloaded; the extra reference is given back at once.
    for (const std::string& driver : drivers)
        if (void* handle = dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            dlclose(handle);
#endif
}

} // namespace ks::platform
