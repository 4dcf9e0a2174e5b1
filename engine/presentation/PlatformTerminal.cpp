#include "engine/presentation/PlatformTerminal.h"

#include "engine/core/PlatformSignals.h"

#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

// Functions only: the library's macros (erase, clear, refresh...) would
// clash with C++ names.
#define NCURSES_NOMACROS
// The wide-character functions, for characters beyond ASCII.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace ks::platform {

namespace {

// What the signal handlers need to give the terminal back, kept where an
// async-signal-safe handler can reach it: the terminal modes found at the
// start, and the control strings that end the full-screen mode, made ready
// in advance.
struct Restore {
    int tty = -1;
    int output = -1;
    termios modes{};
    std::array<char, 256> text{};
    std::size_t length = 0;
};

Restore g_restore;
SCREEN* g_screen = nullptr;

constexpr std::array ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array FATAL_SIGNALS = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction g_previous[NSIG];

// Appends a terminal capability's string to the restore text, if the
// terminal has it and it fits.
void addCapability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1))
        return;
    const std::size_t length = std::strlen(value);
    if (g_restore.length + length >= g_restore.text.size())
        return;
    std::memcpy(g_restore.text.data() + g_restore.length, value, length);
    g_restore.length += length;
}

// The progressive keyboard enhancement has no terminfo capability, so its
// sequences are written here: the query for it followed by the query for the
// device attributes, which every terminal answers (so that an answer to the
// first is known to be missing once the second's has come); turning it on
// for disambiguated keys, event types and all keys as sequences (1 + 2 + 8);
// and turning it off again.
constexpr const char* KEYBOARD_QUERY = "\x1b[?u\x1b[c";
constexpr const char* KEYBOARD_ON = "\x1b[>11u";
constexpr const char* KEYBOARD_OFF = "\x1b[<u";
// How long to wait for the terminal's answers. A terminal answers the device
// attributes at once, which ends the wait; the whole of it passes only on a
// terminal that answers nothing, or when a busy machine delays the answer,
// which must not cost the keyboard enhancement.
constexpr int ANSWER_WAIT_MS = 1000;

void writeAll(int fd, const char* text) {
    const ssize_t written = write(fd, text, std::strlen(text));
    static_cast<void>(written);
}

// Asks the terminal whether it has the keyboard enhancement; reads its
// answers straight from the terminal, before the curses library reads any.
bool askForKeyboardEnhancement(int input, int output) {
    if (input < 0 || output < 0 || isatty(input) != 1)
        return false;
    writeAll(output, KEYBOARD_QUERY);
    std::string answers;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ANSWER_WAIT_MS);
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        pollfd poll_fd{input, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        if (poll(&poll_fd, 1, static_cast<int>(left) + 1) <= 0)
            continue;
        char buffer[256];
        const ssize_t got = read(input, buffer, sizeof buffer);
        if (got <= 0)
            break;
        answers.append(buffer, static_cast<std::size_t>(got));
        // The device attributes' answer, "ESC [ ? ... c", comes last.
        const std::size_t attributes = answers.rfind("\x1b[?");
        if (attributes != std::string::npos && answers.find('c', attributes) != std::string::npos)
            break;
    }
    // The enhancement's answer: "ESC [ ? flags u".
    for (std::size_t at = answers.find("\x1b[?"); at != std::string::npos; at = answers.find("\x1b[?", at + 1)) {
        std::size_t end_of_flags = at + 3;
        while (end_of_flags < answers.size() && answers[end_of_flags] >= '0' && answers[end_of_flags] <= '9')
            end_of_flags++;
        if (end_of_flags < answers.size() && answers[end_of_flags] == 'u')
            return true;
    }
    return false;
}

// Appends text to the restore text, if it fits.
void addRestoreText(const char* text) {
    const std::size_t length = std::strlen(text);
    if (g_restore.length + length >= g_restore.text.size())
        return;
    std::memcpy(g_restore.text.data() + g_restore.length, text, length);
    g_restore.length += length;
}

// Appends the string that turns the terminal's mouse reporting off.
void addMouseOff() {
    const char* mouse = tigetstr("XM");
    if (mouse == nullptr || mouse == reinterpret_cast<char*>(-1))
        return;
    if (const char* off = tiparm(mouse, 0))
        addRestoreText(off);
}

// Async-signal-safe: the modes back and the screen's control strings out.
void restoreTerminalNow() {
    if (g_restore.tty >= 0)
        tcsetattr(g_restore.tty, TCSANOW, &g_restore.modes);
    if (g_restore.output >= 0 && g_restore.length > 0) {
        const ssize_t written = write(g_restore.output, g_restore.text.data(), g_restore.length);
        static_cast<void>(written);
    }
}

// The engine's own catch of these signals stands aside while a session is
// open: this one also gives the terminal back before a second signal ends
// the program.
void onEndingSignal(int signal_number) {
    if (endingSignal() != 0) {
        // Asked twice: the loop did not end in time, so end here.
        restoreTerminalNow();
        _exit(128 + signal_number);
    }
    noteEndingSignal(signal_number);
}

void onFatalSignal(int signal_number) {
    restoreTerminalNow();
    // The handler that was there before (the default, or a sanitizer's
    // report) then deals with the signal as it would have.
    sigaction(signal_number, &g_previous[signal_number], nullptr);
    raise(signal_number);
}

// The signals whose handling a session changes: its own, and those the
// curses library takes over for itself (stop and resize).
constexpr std::array SESSION_SIGNALS = {SIGINT, SIGTERM, SIGHUP,  SIGSEGV, SIGBUS,  SIGFPE,
                                        SIGILL, SIGABRT, SIGQUIT, SIGTSTP, SIGWINCH};

// Notes the handling of every signal the session changes, before it does.
void saveHandlers() {
    for (int signal_number : SESSION_SIGNALS)
        sigaction(signal_number, nullptr, &g_previous[signal_number]);
}

void installHandler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

void installHandlers() {
    for (int signal_number : ENDING_SIGNALS)
        installHandler(signal_number, onEndingSignal);
    for (int signal_number : FATAL_SIGNALS)
        installHandler(signal_number, onFatalSignal);
}

// Puts back the handling found before the session, the curses library's
// own handlers included, which must not outlive its screen.
void restoreHandlers() {
    for (int signal_number : SESSION_SIGNALS)
        sigaction(signal_number, &g_previous[signal_number], nullptr);
}

} // namespace

bool isTerminal(std::FILE* stream) { return stream != nullptr && isatty(fileno(stream)) == 1; }

TerminalSession::~TerminalSession() { close(); }

bool TerminalSession::open(const char* type, std::FILE* output, std::FILE* input) {
    if (m_open || g_screen != nullptr)
        return false;
    g_restore = Restore{};
    const int input_fd = fileno(input);
    if (input_fd >= 0 && isatty(input_fd) == 1 && tcgetattr(input_fd, &g_restore.modes) == 0)
        g_restore.tty = input_fd;
    g_restore.output = fileno(output);

    // The library writes characters beyond ASCII in the encoding of the
    // character locale, which must be set before it starts; only that
    // category, so that numbers are still read and written as before.
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    m_previous_locale = previous ? previous : "C";
    std::setlocale(LC_CTYPE, "");
    m_utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    saveHandlers();
    g_screen = newterm(type, output, input);
    if (g_screen == nullptr) {
        restoreHandlers();
        std::setlocale(LC_CTYPE, m_previous_locale.c_str());
        m_utf8 = false;
        return false;
    }
    set_term(g_screen);
    m_open = true;

    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    leaveok(stdscr, TRUE);
    curs_set(0);
    // An escape key is told from the start of a key's sequence by the pause
    // after it; a short one, since the game reads keys every frame.
    set_escdelay(25);
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    mouseinterval(0);
    if (has_colors() && start_color() == OK)
        m_color_count = tigetflag("RGB") > 0 ? 1 << 24 : COLORS;
    m_key_releases = askForKeyboardEnhancement(input_fd, g_restore.output);
    if (m_key_releases) {
        writeAll(g_restore.output, KEYBOARD_ON);
        // The keys' sequences are decoded by the caller, not by the library.
        keypad(stdscr, FALSE);
    }

    // The emergency way back, in the order endwin takes.
    if (m_key_releases)
        addRestoreText(KEYBOARD_OFF);
    addMouseOff();
    addCapability("rmkx");
    addCapability("sgr0");
    addCapability("cnorm");
    addCapability("rmcup");
    installHandlers();
    return true;
}

void TerminalSession::close() {
    if (!m_open)
        return;
    mousemask(0, nullptr);
    if (m_key_releases) {
        std::fflush(nullptr);
        writeAll(g_restore.output, KEYBOARD_OFF);
    }
    endwin();
    delscreen(g_screen);
    g_screen = nullptr;
    // endwin gives back the modes curses found; those of before the start
    // are set again in case the terminal was changed meanwhile.
    if (g_restore.tty >= 0)
        tcsetattr(g_restore.tty, TCSANOW, &g_restore.modes);
    restoreHandlers();
    g_restore = Restore{};
    std::setlocale(LC_CTYPE, m_previous_locale.c_str());
    m_open = false;
    m_utf8 = false;
    m_key_releases = false;
    m_color_count = 0;
}

int TerminalSession::getColumns() const { return m_open ? getmaxx(stdscr) : 0; }

int TerminalSession::getRows() const { return m_open ? getmaxy(stdscr) : 0; }

int TerminalSession::colorPair(int foreground, int background) {
    if (!m_open || m_color_count == 0)
        return 0;
    const int pair = alloc_pair(foreground, background);
    return pair < 0 ? 0 : pair;
}

void TerminalSession::put(int row, int column, char32_t character, int pair) {
    wattr_set(stdscr, A_NORMAL, 0, &pair);
    if (character < 0x80 || !m_utf8) {
        mvwaddch(stdscr, row, column, static_cast<chtype>(character < 0x80 ? character : U'?'));
        return;
    }
    const wchar_t text[] = {static_cast<wchar_t>(character), L'\0'};
    cchar_t cell;
    if (setcchar(&cell, text, A_NORMAL, static_cast<short>(pair), &pair) == OK)
        mvwadd_wch(stdscr, row, column, &cell);
}

void TerminalSession::text(int row, int column, const std::string& text, int pair) {
    wattr_set(stdscr, A_NORMAL, 0, &pair);
    mvwaddnstr(stdscr, row, column, text.c_str(), static_cast<int>(text.size()));
}

void TerminalSession::blank() { werase(stdscr); }

void TerminalSession::repaintAll() { clearok(stdscr, TRUE); }

void TerminalSession::update() { wrefresh(stdscr); }

} // namespace ks::platform
