// What the game writes to a terminal, and whether its loop keeps time there:
// the real program run in a pseudo-terminal of 100 x 30 cells, as a player's
// terminal emulator would run it. The reference is a full screen, the bytes
// of a whole picture, as the terminal is sent it at the start or after a
// resize.
#include "tests/support/PseudoTerminal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <regex>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FRAME_MS = 33.0;

// The game in a pseudo-terminal, with its log and scores in a folder of its
// own.
class TerminalGame {
public:
    TerminalGame()
        : m_dir(makeFolder()), m_terminal(std::filesystem::path(KESTRUNE_BINARY_DIR) / "kestrune-game",
                                          std::filesystem::path(KESTRUNE_SOURCE_DIR) / "data",
                                          {{"KESTRUNE_DISPLAY", "terminal"},
                                           {"KESTRUNE_LOG", (m_dir / "game.log").string()},
                                           {"KESTRUNE_CONFIG", "/nonexistent"},
                                           {"KESTRUNE_SCORES", (m_dir / "scores.txt").string()},
                                           {"ALSOFT_DRIVERS", "null"}}),
          m_master(m_terminal.master()) {}

    ~TerminalGame() { std::filesystem::remove_all(m_dir); }

    bool started() const { return m_terminal.started(); }

    // Reads what the game writes for the given time; the bytes read.
    long readFor(std::chrono::milliseconds duration) {
        const Clock::time_point end = Clock::now() + duration;
        long bytes = 0;
        for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
            pollfd poll_fd{m_master, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
            if (poll(&poll_fd, 1, static_cast<int>(left) + 1) <= 0)
                continue;
            char buffer[65536];
            const ssize_t got = read(m_master, buffer, sizeof buffer);
            if (got <= 0)
                break;
            // The title's first picture is drawn in the loop's first steps.
            if (m_title_shown == Clock::time_point() && std::string(buffer, got).find("play") != std::string::npos)
                m_title_shown = Clock::now();
            bytes += got;
        }
        return bytes;
    }

    void type(const char* keys) {
        const ssize_t written = write(m_master, keys, std::char_traits<char>::length(keys));
        static_cast<void>(written);
    }

    // Gives the terminal another size, which has the game draw it whole.
    void resize(unsigned short columns, unsigned short rows) {
        winsize size{};
        size.ws_col = columns;
        size.ws_row = rows;
        ioctl(m_master, TIOCSWINSZ, &size);
    }

    // Ends the game with SIGTERM; the milliseconds per step from its title's
    // first picture to the end, from the steps its log counted (less the one
    // before the picture). 0 when unknown.
    double endAndMeasurePeriod() {
        const Clock::time_point end = Clock::now();
        kill(m_terminal.pid(), SIGTERM);
        // Keep reading, so the game never blocks on a full terminal.
        while (waitpid(m_terminal.pid(), nullptr, WNOHANG) == 0)
            readFor(std::chrono::milliseconds(20));
        m_terminal.ended();
        std::ifstream log(m_dir / "game.log");
        const std::regex end_line(R"(^\S+\s+(\d+) GameManager::run\(\): end of game loop)");
        std::smatch match;
        for (std::string line; std::getline(log, line);)
            if (std::regex_search(line, match, end_line))
                return std::chrono::duration<double, std::milli>(end - m_title_shown).count() /
                       (std::stod(match[1].str()) - 1.0);
        return 0.0;
    }

private:
    static std::filesystem::path makeFolder() {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("kestrune-terminal-benchmark-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path m_dir;
    kstest::PseudoTerminal m_terminal;
    int m_master;
    Clock::time_point m_title_shown;
};

// The title screen: after its first picture only what changes is written,
// the blinking marks beside the keys.
void BM_TerminalTitleBytesPerFrame(benchmark::State& state) {
    for (auto _ : state) {
        TerminalGame game;
        if (!game.started()) {
            state.SkipWithError("the game did not start");
            return;
        }
        // Start-up with the title's first picture, drawn whole.
        const long first = game.readFor(std::chrono::milliseconds(1500));
        const long still = game.readFor(std::chrono::milliseconds(2000));
        state.counters["full_screen_bytes"] = static_cast<double>(first);
        state.counters["bytes_per_frame"] = static_cast<double>(still) / (2000.0 / FRAME_MS);
    }
}
BENCHMARK(BM_TerminalTitleBytesPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A game in play: the bytes of a frame as a share of a full screen (the
// bytes of the whole picture drawn anew after a resize), and the loop's
// period in the terminal against its 33 ms.
void BM_TerminalPlayBytesPerFrame(benchmark::State& state) {
    for (auto _ : state) {
        TerminalGame game;
        if (!game.started()) {
            state.SkipWithError("the game did not start");
            return;
        }
        game.readFor(std::chrono::milliseconds(1500));
        game.type("p");
        game.readFor(std::chrono::milliseconds(500));
        // Enemies come every 75 steps; four seconds of play see several.
        const long playing = game.readFor(std::chrono::milliseconds(4000));
        const double per_frame = static_cast<double>(playing) / (4000.0 / FRAME_MS);
        // One frame drawn whole among those of 200 ms.
        game.resize(101, 30);
        const double repaint = static_cast<double>(game.readFor(std::chrono::milliseconds(200)));
        const double full_screen = repaint - (200.0 / FRAME_MS - 1.0) * per_frame;
        const double period = game.endAndMeasurePeriod();
        state.counters["full_screen_bytes"] = full_screen;
        state.counters["bytes_per_frame"] = per_frame;
        state.counters["share_of_full_screen"] = full_screen > 0.0 ? per_frame / full_screen : 0.0;
        state.counters["period_ms"] = period;
    }
}
BENCHMARK(BM_TerminalPlayBytesPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
