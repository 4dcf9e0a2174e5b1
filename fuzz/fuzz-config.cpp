// Arbitrary bytes as the configuration file. Reading must survive anything,
// and the settings that size the window and its cells must stay usable
// whatever the file says.
#include "engine/core/Config.h"
#include "fuzz/support/FuzzSupport.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ksfuzz::startQuietLog();
    // An input of comment lines alone leaves no text, and loading no text
    // reads the file: let that be none.
    setenv("KESTRUNE_CONFIG", "/nonexistent/ks-config.txt", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ksfuzz::beginInput();
    // The bytes go through the same line handling as a file's, from memory.
    std::istringstream file(ksfuzz::asText(data, size));
    const std::string text = ks::Config::joinLines(file);
    ks::Config& config = ks::Config::getInstance();
    config.loadConfig(text);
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
