// The cost of one frame of a full character grid in a real window: every cell
// of the default 80 x 24 grid drawn as its background rectangle and glyph,
// then the frame presented. Needs an X display (run it under xvfb-run);
// without one it reports why and measures nothing.
#include "engine/core/Color.h"
#include "engine/core/Config.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/PlatformDisplay.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// The font the game ships is DejaVu Sans Mono Bold; the system's copy of it
// is used so that the benchmark runs from any folder.
const char* const FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

void BM_FullGridFrame(benchmark::State& state) {
    if (!ks::platform::DisplayConnection().isOpen()) {
        state.SkipWithError("no X display to open a window on (run under xvfb-run)");
        return;
    }
    if (!std::filesystem::exists(FONT_FILE)) {
        state.SkipWithError("the font is missing (install fonts-dejavu-core)");
        return;
    }
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    if (display.isStarted()) {
        state.SkipWithError("the display manager is already running for another benchmark");
        return;
    }
    ks::Config::getInstance().loadConfig(std::string("headless:false,font_file:") + FONT_FILE + ",");
    if (display.startUp() != 0) {
        state.SkipWithError("the display manager did not start");
        return;
    }

    const int columns = display.getHorizontalChars();
    const int rows = display.getVerticalChars();
    auto drawFrame = [&] {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                const char character = static_cast<char>('!' + (x + y * columns) % 94);
                const ks::Color color = static_cast<ks::Color>(1 + (x + y) % 7);
                display.drawCharacter(ks::Vector(static_cast<float>(x), static_cast<float>(y)), character, color);
            }
        display.presentFrame();
    };
    // The first frame renders every glyph into the font's texture and sets
    // up the renderer; the game pays that once, not per frame.
    drawFrame();
    for (auto _ : state)
        drawFrame();
    state.SetItemsProcessed(state.iterations() * columns * rows);
    state.counters["characters"] = columns * rows;

    // Leave the managers as other benchmarks expect to find them.
    display.shutDown();
}
BENCHMARK(BM_FullGridFrame)->Unit(benchmark::kMillisecond);

} // namespace
