#pragma once

#include <cstdio>
#include <string>

namespace ks::platform {

/// Whether the stream is connected to a terminal.
bool isTerminal(std::FILE* stream);

/// The terminal the program runs in, taken over through the curses library for
/// a full-screen picture: keys arrive one by one without echo, the cursor is
/// hidden, the alternate screen is shown, and only the cells that changed are
/// written. While it is open, SIGINT, SIGTERM and SIGHUP are noted for the
/// loop to end cleanly (platform::endingSignal; a second one gives the
/// terminal back and ends the program at once), and a fatal
/// signal gives the terminal back before the program dies, so the terminal is
/// never left in raw mode. Only one can be open at a time.
class TerminalSession {
public:
    /// A session that has not taken the terminal over.
    TerminalSession() = default;
    /// Gives the terminal back, as close does.
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    /// Takes over the terminal of the given type (null: $TERM) on the given
    /// streams; false when the terminal is unknown or another session is open.
    bool open(const char* type, std::FILE* output, std::FILE* input);
    /// Gives the terminal back as it was found.
    void close();
    /// Whether the terminal is taken over.
    bool isOpen() const { return m_open; }
    /// Whether the terminal reports key releases: it answered for the
    /// progressive keyboard enhancement (kitty's keyboard protocol), which is
    /// then on, with every key sent as a sequence the caller decodes.
    bool hasKeyReleases() const { return m_key_releases; }

    /// The terminal's present size in cells.
    int getColumns() const;
    /// The terminal's present height in cells.
    int getRows() const;
    /// How many colours the terminal has: 8, 256, or 2^24 when it takes
    /// 24-bit colour values (then a colour number is 0xRRGGBB, apart from 0
    /// to 7, which stay the terminal's own eight).
    int getColorCount() const { return m_color_count; }

    /// The colour pair for the foreground and background colour numbers,
    /// made when first asked for; 0 (the terminal's default) when none is
    /// left or the terminal has no colour.
    int colorPair(int foreground, int background);
    /// Whether the terminal shows UTF-8: the locale the environment names
    /// for characters, which the session takes on while it is open, says
    /// so.
    bool isUtf8() const { return m_utf8; }

    /// Writes a character into the next picture: beyond ASCII, as the
    /// terminal's own glyph for it (when isUtf8).
    void put(int row, int column, char32_t character, int pair);
    /// Writes the text into the next picture from the cell on.
    void text(int row, int column, const std::string& text, int pair);
    /// Blanks the next picture.
    void blank();
    /// Has the next update write every cell, as after a resize.
    void repaintAll();
    /// Sends the cells that differ from those on show to the terminal.
    void update();

private:
    bool m_open = false;
    bool m_key_releases = false;
    bool m_utf8 = false;
    int m_color_count = 0;
    // The character locale of before open, given back by close.
    std::string m_previous_locale;
};

} // namespace ks::platform
