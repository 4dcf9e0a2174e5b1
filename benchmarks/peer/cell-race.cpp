// cell-race: how fast a character grid that changes every frame reaches the
// screen, Kestrune against libtcod, on the same work: 80 x 24 cells, every
// cell a new printable character in one of 8 colours each frame, frames
// drawn one after the other without pacing, the characters and colours
// drawn from the same seeded sequence.
//
//   cell-race kestrune|libtcod-gl2|libtcod-sdl2 [FRAMES] [FONT]
//
// Prints the wall and processor milliseconds per frame (the processor time
// of the whole process, the software renderer's threads included). Run it
// under the same X server for each contender, one after the other
// (scripts/peer-benchmark.sh does).

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"

#include <libtcod.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int COLUMNS = 80;
constexpr int ROWS = 24;
constexpr int PIXELS_X = 1024;
constexpr int PIXELS_Y = 768;
constexpr unsigned SEED = 20261216;

// The palette both draw with: Kestrune's eight colours.
const TCOD_ColorRGB PALETTE[8] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                  {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// The next cell's printable character and colour number.
struct Cells {
    std::mt19937 random{SEED};
    char character() { return static_cast<char>('!' + random() % 94); }
    int color() { return static_cast<int>(random() % 8); }
};

double processorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs frames of drawFrame and prints the figures per frame.
template <class DrawFrame> void race(const char* name, int frames, DrawFrame drawFrame) {
    drawFrame(); // the first frame loads the glyphs
    const double cpuStart = processorMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        drawFrame();
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpu = processorMilliseconds() - cpuStart;
    std::printf("%s: %d frames, %.2f ms wall and %.2f ms processor per frame\n", name, frames, wall / frames,
                cpu / frames);
}

int raceKestrune(int frames, const std::string& font) {
    ks::LogManager::getInstance().startUp();
    ks::Config::getInstance().loadConfig("font_file:" + font + ",");
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    if (display.startUp() != 0) {
        std::fprintf(stderr, "cell-race: the display does not start\n");
        return 1;
    }
    Cells cells;
    race("kestrune", frames, [&] {
        for (int y = 0; y < ROWS; ++y)
            for (int x = 0; x < COLUMNS; ++x) {
                const char character = cells.character();
                display.drawCharacter(ks::Vector(static_cast<float>(x), static_cast<float>(y)), character,
                                      static_cast<ks::Color>(cells.color()));
            }
        display.presentFrame();
    });
    display.shutDown();
    return 0;
}

int raceLibtcod(int frames, const std::string& font, int renderer, const char* name) {
    TCOD_Tileset* tileset = TCOD_load_truetype_font_(font.c_str(), 13, 32);
    if (!tileset) {
        std::fprintf(stderr, "cell-race: %s\n", TCOD_get_error());
        return 1;
    }
    TCOD_ContextParams params{};
    params.tcod_version = TCOD_COMPILEDVERSION;
    params.columns = COLUMNS;
    params.rows = ROWS;
    params.pixel_width = PIXELS_X;
    params.pixel_height = PIXELS_Y;
    params.renderer_type = renderer;
    params.tileset = tileset;
    params.vsync = 0;
    params.window_title = "cell-race";
    TCOD_Context* context = nullptr;
    if (TCOD_context_new(&params, &context) < 0) {
        std::fprintf(stderr, "cell-race: %s\n", TCOD_get_error());
        return 1;
    }
    TCOD_Console* console = TCOD_console_new(COLUMNS, ROWS);
    Cells cells;
    race(name, frames, [&] {
        for (int y = 0; y < ROWS; ++y)
            for (int x = 0; x < COLUMNS; ++x) {
                const char character = cells.character();
                const TCOD_ColorRGB fg = PALETTE[cells.color()];
                TCOD_console_put_rgb(console, x, y, character, &fg, &PALETTE[0], TCOD_BKGND_SET);
            }
        TCOD_context_present(context, console, nullptr);
    });
    TCOD_console_delete(console);
    TCOD_context_delete(context);
    TCOD_tileset_delete(tileset);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s kestrune|libtcod-gl2|libtcod-sdl2 [FRAMES] [FONT]\n", argv[0]);
        return 2;
    }
    const std::string contender = argv[1];
    const int frames = argc > 2 ? std::stoi(argv[2]) : 1000;
    const std::string font = argc > 3 ? argv[3] : "ks-font.ttf";
    if (contender == "kestrune")
        return raceKestrune(frames, font);
    if (contender == "libtcod-gl2")
        return raceLibtcod(frames, font, TCOD_RENDERER_OPENGL2, "libtcod-gl2");
    if (contender == "libtcod-sdl2")
        return raceLibtcod(frames, font, TCOD_RENDERER_SDL2, "libtcod-sdl2");
    std::fprintf(stderr, "cell-race: no contender '%s'\n", contender.c_str());
    return 2;
}
