#include "engine/core/PlatformDirectory.h"

#include <climits>
#include <unistd.h>

namespace ks::platform {

std::string workingDirectory() {
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer))
        return "(unknown)";
    return buffer;
}

} // namespace ks::platform
