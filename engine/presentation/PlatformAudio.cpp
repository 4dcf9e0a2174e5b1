#include "engine/presentation/PlatformAudio.h"

#include <AL/alc.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ks::platform {

namespace {

const char* const DRIVERS_VARIABLE = "ALSOFT_DRIVERS";

// Runs in the child: the device's own complaints (a missing sound card fills
// standard error) are not the player's concern, so they go nowhere.
[[noreturn]] void probeDeviceAndExit() {
    const int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0)
        dup2(null_fd, STDERR_FILENO);
    ALCdevice* p_device = alcOpenDevice(nullptr);
    if (p_device)
        alcCloseDevice(p_device);
    _exit(p_device ? 0 : 1);
}

} // namespace

bool audioDriverChosen() { return std::getenv(DRIVERS_VARIABLE) != nullptr; }

bool defaultAudioDeviceOpens() {
    const pid_t child = fork();
    if (child == 0)
        probeDeviceAndExit();
    // Without a child there is no answer; carry on as if the device works.
    if (child < 0)
        return true;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return true;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void chooseSilentAudioDriver() { setenv(DRIVERS_VARIABLE, "null", 1); }

} // namespace ks::platform
