#include "engine/core/Config.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/HeadlessScreen.h"
#include "engine/presentation/TerminalScreen.h"
#include "engine/presentation/WindowScreen.h"

#include <functional>
#include <string_view>

namespace ks {

namespace {

// Every kind of screen, by the name the display setting gives it.
struct ScreenKind {
    std::string_view name;
    std::function<std::unique_ptr<Screen>(const Config&)> make;
};

const ScreenKind SCREEN_KINDS[] = {
    {"window", [](const Config&) { return std::make_unique<WindowScreen>(); }},
    {"terminal",
     [](const Config& config) {
         return std::make_unique<TerminalScreen>(config.getWindowHorizontalChars(), config.getWindowVerticalChars(),
                                                 terminalColorFor(config.getWindowBackgroundColor()));
     }},
};

} // namespace

std::unique_ptr<Screen> makeScreen() {
    const Config& config = Config::getInstance();
    if (config.getHeadless())
        return std::make_unique<HeadlessScreen>();
    for (const ScreenKind& kind : SCREEN_KINDS)
        if (kind.name == config.getDisplay())
            return kind.make(config);
    return std::make_unique<WindowScreen>();
}

} // namespace ks
