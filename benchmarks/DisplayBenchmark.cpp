// The cost of frames of characters in a real window. Needs an X display (run
// it under xvfb-run -a -s "-screen 0 1280x1024x24"); without one it reports
// why and measures nothing.
#include "engine/core/Color.h"
#include "engine/core/Config.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/PlatformDisplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// The font the game ships is DejaVu Sans Mono Bold; the system's copy of it
// is used so that the benchmark runs from any folder.
const char* const FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

// Starts the display manager with the default 1024 x 768 window and its 80 x
// 24 grid; false, with the reason given to the state, when it cannot.
bool startWindowedDisplay(benchmark::State& state) {
    if (!ks::platform::DisplayConnection().isOpen()) {
        state.SkipWithError("no X display to open a window on (run under xvfb-run)");
        return false;
    }
    if (!std::filesystem::exists(FONT_FILE)) {
        state.SkipWithError("the font is missing (install fonts-dejavu-core)");
        return false;
    }
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    if (display.isStarted()) {
        state.SkipWithError("the display manager is already running for another benchmark");
        return false;
    }
    ks::Config::getInstance().loadConfig(std::string("headless:false,font_file:") + FONT_FILE + ",");
    if (display.startUp() != 0) {
        state.SkipWithError("the display manager did not start");
        return false;
    }
    return true;
}

// Draws count characters in all colours and presents the frame. The first
// 1920 fill the grid; more go on top of them, a third of a cell further
// right and down on each pass, as overlapping sprites do. With moving, the
// characters move one place along the alphabet from frame to frame, as in a
// game where things move, so that every frame is drawn; without it the
// frame repeats the one before, as a still screen does.
void drawFrame(int count, bool moving = true) {
    static int frame = 0;
    if (moving)
        frame++;
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    const int columns = display.getHorizontalChars();
    const int cells = columns * display.getVerticalChars();
    for (int i = 0; i < count; ++i) {
        const int cell = i % cells;
        const float shift = static_cast<float>(i / cells) / 3.0f;
        const ks::Vector position(static_cast<float>(cell % columns) + shift,
                                  static_cast<float>(cell / columns) + shift);
        display.drawCharacter(position, static_cast<char>('!' + (i + frame) % 94), static_cast<ks::Color>(1 + i % 7));
    }
    display.presentFrame();
}

void BM_FullGridFrame(benchmark::State& state) {
    if (!startWindowedDisplay(state))
        return;
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    const int characters = display.getHorizontalChars() * display.getVerticalChars();
    // The first frame renders every glyph into the font's texture and sets
    // up the renderer; the game pays that once, not per frame.
    drawFrame(characters);
    for (auto _ : state)
        drawFrame(characters);
    state.SetItemsProcessed(state.iterations() * characters);
    state.counters["characters"] = characters;

    // Leave the managers as other benchmarks expect to find them.
    display.shutDown();
}
BENCHMARK(BM_FullGridFrame)->Unit(benchmark::kMillisecond);

// A full grid of characters beyond ASCII that change every frame: Latin-1
// letters drawn from the font's glyphs, box-drawing lines and blocks drawn
// from geometry.
void BM_FullGridUnicodeFrame(benchmark::State& state) {
    if (!startWindowedDisplay(state))
        return;
    static const std::u32string CHARACTERS = U"éÉàçñøß♥─│┌┐└┘├┤┬┴┼═║╔╗╚╝█▀▄▌▐░▒▓";
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    const int columns = display.getHorizontalChars();
    const int characters = columns * display.getVerticalChars();
    int frame = 0;
    auto drawUnicodeFrame = [&] {
        frame++;
        for (int i = 0; i < characters; ++i)
            display.drawCharacter(ks::Vector(static_cast<float>(i % columns), static_cast<float>(i / columns)),
                                  CHARACTERS[static_cast<std::size_t>(i + frame) % CHARACTERS.size()],
                                  static_cast<ks::Color>(1 + i % 7));
        display.presentFrame();
    };
    drawUnicodeFrame();
    for (auto _ : state)
        drawUnicodeFrame();
    state.SetItemsProcessed(state.iterations() * characters);
    state.counters["characters"] = characters;
    display.shutDown();
}
BENCHMARK(BM_FullGridUnicodeFrame)->Unit(benchmark::kMillisecond);

// A full grid that stays as it is, as on a title screen: the display
// manager finds that the frame repeats the one on show and leaves it there.
void BM_StillFullGridFrame(benchmark::State& state) {
    if (!startWindowedDisplay(state))
        return;
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    const int characters = display.getHorizontalChars() * display.getVerticalChars();
    drawFrame(characters, false);
    for (auto _ : state)
        drawFrame(characters, false);
    state.SetItemsProcessed(state.iterations() * characters);
    state.counters["characters"] = characters;
    display.shutDown();
}
BENCHMARK(BM_StillFullGridFrame)->Unit(benchmark::kMillisecond);

// Milliseconds that one call of work takes.
double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The same frame drawn character by character (a rectangle and a text
// object each) and through the batch, one after the other in every
// iteration, so that both see the same load on the machine. The counters
// give each frame's time and the batched one's share of the other.
void BM_PerCharacterAndBatchedFrame(benchmark::State& state) {
    if (!startWindowedDisplay(state))
        return;
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    const int count = static_cast<int>(state.range(0));
    drawFrame(count);
    double perCharacter = 0.0;
    double batched = 0.0;
    for (auto _ : state) {
        display.setCharacterBatching(false);
        perCharacter += millisecondsOf([&] { drawFrame(count); });
        display.setCharacterBatching(true);
        batched += millisecondsOf([&] { drawFrame(count); });
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["per_character_ms"] = perCharacter / frames;
    state.counters["batched_ms"] = batched / frames;
    state.counters["batched_share"] = batched / perCharacter;
    state.SetItemsProcessed(state.iterations() * 2 * count);
    display.shutDown();
}
BENCHMARK(BM_PerCharacterAndBatchedFrame)->Arg(500)->Arg(1920)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
