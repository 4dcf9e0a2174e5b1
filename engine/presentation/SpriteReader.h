#pragma once

#include "engine/presentation/Frame.h"
#include "engine/presentation/Sprite.h"

#include <istream>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace ks {

/// Reads one sprite file, UTF-8 text: a HEADER with the keys frames, width,
/// height, color, transparency and slowdown, a BODY of frames (rows of
/// exactly the width in characters, each frame closed by "end") and a FOOTER
/// with a version. A frame may give its characters colours of their own: a
/// line "colors" after its rows, then as many rows of colour letters (see
/// colorFromLetter), then "end". Every problem is written to the log with the
/// number of the file line concerned; so are characters no single cell can
/// show (wide characters and combining marks) and malformed UTF-8. The file
/// is never trusted: the header's frame count only caps the frames, and
/// storage grows as frames are really read.
class SpriteReader {
public:
    /// The sprite, or null when the file cannot be read or is malformed.
    std::unique_ptr<Sprite> read(const std::string& filename);
    /// The same from a file's bytes already open, or held in memory.
    std::unique_ptr<Sprite> read(std::istream& file);

private:
    using Lines = std::list<std::string>;

    // What the header says about the sprite.
    struct Header {
        int frames = 0;
        int width = 0;
        int height = 0;
        int slowdown = 0;
        char32_t transparency = 0;
        std::string color_word;
    };

    // Reads and logs the header; absent optional keys get their defaults.
    // 0, or -1 when a size is missing or negative.
    int readHeader(std::istream& file, Header& header);
    // Parses the header's number of frames into the sprite; the body must
    // hold exactly those. 0 or -1.
    int readFrames(Lines& body, Sprite& sprite, int frames);
    // The footer must name a version. 0 or -1.
    int readFooter(std::istream& file);

    // The next line without its line feed and one carriage return; empty at
    // the end of the file (a last line without a line break is not read).
    std::string getLine(std::istream& file);
    // The inner lines of section "<name>" ... "</name>"; empty on failure.
    Lines readData(std::istream& file, const std::string& name);
    // The value of the key's line, removed from the lines; -1 (int) or
    // empty (string) when no line starts with the key. A later line with the
    // same key wins, with a warning.
    int matchLineInt(Lines& lines, const std::string& key);
    std::string matchLineStr(Lines& lines, const std::string& key);
    // The next frame's rows, its colour layer if it has one, and its "end"
    // line, taken from the body; an empty frame when they are malformed or
    // run out.
    Frame parseFrame(Lines& lines, int width, int height);
    // The next row of a frame as code points, counted as the next file
    // line; false (logged) when it is not a row of width one-cell
    // characters.
    bool takeRow(Lines& lines, int width, std::u32string& row);
    // The colour layer's rows after the "colors" line, one colour per cell;
    // false (logged) when they are malformed or run out.
    bool takeColorRows(Lines& lines, int width, int height, std::vector<Color>& colors);
    // Whether a line read from the file is UTF-8; logs the byte that is not.
    bool isUtf8Line(const std::string& line) const;
    // Reports that the body ran out; an empty frame.
    Frame noMoreFrameData() const;
    // Logs the lines left in a section at level 1.
    void logUnusedLines(const char* section, const Lines& lines) const;

    // The file line the reader reports in its messages.
    int m_line_count = 0;
    // The lines read from the file so far, for the messages about lines
    // that are read but not counted in m_line_count yet.
    int m_lines_read = 0;
};

} // namespace ks
