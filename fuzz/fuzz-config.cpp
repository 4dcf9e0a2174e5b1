// Arbitrary bytes as the configuration file. Reading must survive anything,
// and the settings that size the window and its cells must stay usable
// whatever the file says.
#include "engine/core/Config.h"
#include "fuzz/support/FuzzSupport.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ksfuzz::startQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ksfuzz::beginInput();
    setenv("KESTRUNE_CONFIG", ksfuzz::writeScratchFile(data, size).c_str(), 1);
    ks::Config& config = ks::Config::getInstance();
    config.loadConfig("");
    config.writeConfigToLog();
    ksfuzz::check(config.getWindowHorizontalPixels() > 0 && config.getWindowVerticalPixels() > 0,
                  "a window size in pixels that is not positive");
    ksfuzz::check(config.getWindowHorizontalChars() > 0 && config.getWindowVerticalChars() > 0,
                  "a window size in characters that is not positive");
    ksfuzz::check(std::isfinite(config.getFontScale()) && config.getFontScale() > 0.0f,
                  "a font scale that is not a positive number");
    const int color = config.getWindowBackgroundColor();
    ksfuzz::check(color >= ks::BLACK && color <= ks::WHITE, "a background colour outside the colours");
    return 0;
}
