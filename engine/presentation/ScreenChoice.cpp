#include "engine/core/Config.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/HeadlessScreen.h"
#ifdef __EMSCRIPTEN__
#include "engine/presentation/WebScreen.h"
#else
#include "engine/presentation/TerminalScreen.h"
#include "engine/presentation/WindowScreen.h"
#endif

#include <functional>
#include <string_view>

namespace ks {

namespace {

// Every kind of screen, by the name the display setting gives it.
struct ScreenKind {
    std::string_view name;
    std::function<std::unique_ptr<Screen>(const Config&)> make;
};

// A web page has its canvas and nothing else; the desktop has the rest. The
// first kind is the one a setting that names none of them gets.
const ScreenKind SCREEN_KINDS[] = {
#ifdef __EMSCRIPTEN__
    {"web", [](const Config&) { return std::make_unique<WebScreen>(); }},
#else
    {"window", [](const Config&) { return std::make_unique<WindowScreen>(); }},
    {"terminal",
     [](const Config& config) {
         return std::make_unique<TerminalScreen>(config.getWindowHorizontalChars(), config.getWindowVerticalChars(),
                                                 terminalColorFor(config.getWindowBackgroundColor()));
     }},
#endif
};

} // namespace

std::unique_ptr<Screen> makeScreen() {
    const Config& config = Config::getInstance();
    if (config.getHeadless())
        return std::make_unique<HeadlessScreen>();
    for (const ScreenKind& kind : SCREEN_KINDS)
        if (kind.name == config.getDisplay())
            return kind.make(config);
    return SCREEN_KINDS[0].make(config);
}

} // namespace ks
