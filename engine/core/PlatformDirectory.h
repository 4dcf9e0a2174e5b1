#pragma once

#include <string>

namespace ks::platform {

/// The process's current working directory, or "(unknown)" when it cannot be
/// read (for example when it was removed).
std::string workingDirectory();

} // namespace ks::platform
