/*
 * Turns the text of a sprite file into a Sprite, or into null when a section is malformed. The
 * sections are taken in a fixed order, HEADER, BODY, FOOTER, each read whole into a list of lines
 * by readData. The match and parse methods then remove the lines they use, so what stays in a list
 * is unused or extra. m_line_count moves as lines are taken from the lists, not as they are read,
 * so code that takes a line must also count it, or later messages name the wrong file line.
 */
#include "engine/presentation/SpriteReader.h"

#include "engine/core/AttributeText.h"
#include "engine/core/LogManager.h"
#include "engine/core/Unicode.h"

#include <cstdlib>
#include <fstream>
#include <new>

namespace ks {

namespace {

LogManager& log() { return LogManager::getInstance(); }

const char* const END_OF_FRAME = "end";
const char* const COLOR_LAYER = "colors";
const char* const DEFAULT_COLOR = "default";

struct ColorWord {
    const char* word;
    Color color;
};

// The word default is in the table because readHeader puts it in place of a missing color key;
// such a sprite comes out white instead of failing as unrecognized.
const ColorWord COLOR_WORDS[] = {
    {"black", BLACK},     {"red", RED},   {"green", GREEN}, {"yellow", YELLOW},     {"blue", BLUE},
    {"magenta", MAGENTA}, {"cyan", CYAN}, {"white", WHITE}, {DEFAULT_COLOR, WHITE},
};

bool colorFromWord(const std::string& word, Color& color) {
    for (const ColorWord& entry : COLOR_WORDS) {
        if (word == entry.word) {
            color = entry.color;
            return true;
        }
    }
    return false;
}

// A colour layer's letters: the first letter of each palette colour's name,
// k for black; a dot or a blank leaves the character in the sprite's colour.
bool colorFromLetter(char32_t letter, Color& color) {
    switch (letter) {
    case U'k': color = BLACK; return true;
    case U'r': color = RED; return true;
    case U'g': color = GREEN; return true;
    case U'y': color = YELLOW; return true;
    case U'b': color = BLUE; return true;
    case U'm': color = MAGENTA; return true;
    case U'c': color = CYAN; return true;
    case U'w': color = WHITE; return true;
    case U'.':
    case U' ': color = Frame::DRAWN_COLOR; return true;
    default: return false;
    }
}

// compare cuts the range to the line's length, so a line shorter than the key is simply unequal.
// Only the prefix is tested: a longer word that begins with the key matches too.
bool startsWith(const std::string& line, const std::string& key) { return line.compare(0, key.size(), key) == 0; }

// What follows the key and its one separator character; a line holding only
// the key has an empty value.
std::string valueAfterKey(const std::string& line, const std::string& key) {
    // For "width 12" the key has 5 characters, so start is 6 and the value is "12". For the bare
    // line "width", start lies beyond the size, where substr would throw, hence the test.
    const std::size_t start = key.size() + 1;
    return start < line.size() ? line.substr(start) : std::string();
}

} // namespace

std::unique_ptr<Sprite> SpriteReader::read(const std::string& filename) {
    // Binary mode hands the bytes over unchanged on every platform; getLine strips the carriage
    // return itself.
    std::ifstream file(filename, std::ios::binary);
    if (!file.is_open()) {
        log().writeLog("RM::loadSprite(): Error! Cannot open file '%s'.", filename.c_str());
        return nullptr;
    }
    log().writeLog(1, "RM::loadSprite(): Opened file '%s'.", filename.c_str());
    return read(file);
}

std::unique_ptr<Sprite> SpriteReader::read(std::istream& file) {
    // Both counts restart here, so one reader can read several files in turn.
    m_line_count = 0;
    m_lines_read = 0;
    Header header;
    if (readHeader(file, header) != 0)
        return nullptr;
    // An empty list stands both for a failed read and for a section without lines, so a body needs
    // at least one line.
    Lines body = readData(file, "BODY");
    if (body.empty())
        return nullptr;
    // Plain new would throw rather than give null, and the check below would never see a failure.
    std::unique_ptr<Sprite> sprite(new (std::nothrow) Sprite(header.frames));
    if (!sprite) {
        log().writeLog("RM::loadSprite(): Error! Unable to create Sprite.");
        return nullptr;
    }
    // The size must be set before readFrames, which takes the width and height of each frame from
    // the sprite.
    sprite->setWidth(header.width);
    sprite->setHeight(header.height);
    sprite->setSlowdown(header.slowdown);
    sprite->setTransparency(header.transparency);
    Color color = WHITE;
    if (!colorFromWord(header.color_word, color)) {
        log().writeLog("RM::loadSprite(): Error! Unrecognized color '%s'.", header.color_word.c_str());
        log().writeLog("  Valid colors are: black, red, green, yellow,");
        log().writeLog("                    blue, magenta, cyan and white.");
        return nullptr;
    }
    sprite->setColor(color);
    // The footer is read from the stream only after the frames have passed. If either fails, the
    // partly filled sprite is freed with its unique_ptr.
    if (readFrames(body, *sprite, header.frames) != 0 || readFooter(file) != 0)
        return nullptr;
    return sprite;
}

int SpriteReader::readHeader(std::istream& file, Header& header) {
    Lines lines = readData(file, "HEADER");
    if (lines.empty())
        return -1;
    // The two arrays run in step: entry i of size_values points to the header field that
    // size_keys[i] fills.
    const char* const size_keys[] = {"frames", "width", "height"};
    int* const size_values[] = {&header.frames, &header.width, &header.height};
    for (int i = 0; i < 3; ++i) {
        *size_values[i] = matchLineInt(lines, size_keys[i]);
        if (*size_values[i] == -1) {
            log().writeLog("RM::loadSprite(): Error! Missing '%s' in header.", size_keys[i]);
            return -1;
        }
    }
    // Starts once all three sizes have been found, so a missing key is reported ahead of a
    // negative one. Zero passes.
    for (int i = 0; i < 3; ++i) {
        if (*size_values[i] < 0) {
            log().writeLog("RM::loadSprite(): Error! Negative '%s' in header (%d).", size_keys[i], *size_values[i]);
            return -1;
        }
    }

    header.color_word = matchLineStr(lines, "color");
    if (header.color_word.empty()) {
        log().writeLog(5, "RM::loadSprite(): Warning! No '%s' in header.", "color");
        header.color_word = DEFAULT_COLOR;
    }
    const std::string transparency = matchLineStr(lines, "transparency");
    if (transparency.empty())
        log().writeLog(5, "RM::loadSprite(): Warning! No '%s' in header.", "transparency");
    // Only the first code point counts: "#x" gives '#'. An empty value gives 0, which means that
    // no character is transparent.
    const std::u32string transparent = decodeUtf8Lenient(transparency);
    header.transparency = transparent.empty() ? U'\0' : transparent[0];
    header.slowdown = matchLineInt(lines, "slowdown");
    if (header.slowdown == -1) {
        log().writeLog(5, "RM::loadSprite(): Warning! No '%s' in header.", "slowdown");
        header.slowdown = 0;
    }
    // Matched lines were counted as they were removed; adding the leftovers brings the count to
    // the closing tag's line. With six keys matched and one line unused, the two tags give 2, the
    // keys 6 and the leftover 1, so 9.
    if (!lines.empty()) {
        logUnusedLines("HEADER", lines);
        m_line_count += static_cast<int>(lines.size());
    }

    log().writeLog(5, "\t      Frames: %d", header.frames);
    log().writeLog(5, "\t       Width: %d", header.width);
    log().writeLog(5, "\t      Height: %d", header.height);
    log().writeLog(5, "\t    Slowdown: %d", header.slowdown);
    if (header.transparency)
        log().writeLog(5, "\tTransparency: %s", encodeUtf8(std::u32string(1, header.transparency)).c_str());
    else
        log().writeLog(5, "\tTransparency: (none)");
    log().writeLog(5, "\t       Color: %s", header.color_word.c_str());
    return 0;
}

int SpriteReader::readFrames(Lines& body, Sprite& sprite, int frames) {
    // The closing body tag was counted by readData; it is counted again once
    // the frames are read, so that every row names its own file line.
    --m_line_count;
    // With 0 frames the loop is skipped and the body, which read() has found not to be empty, is
    // reported as extra, so a file of no frames does not load.
    for (int i = 0; i < frames; ++i) {
        Frame frame = parseFrame(body, sprite.getWidth(), sprite.getHeight());
        if (frame.isEmpty()) {
            log().writeLog("RM::loadSprite(): Error! No frame data to add.");
            return -1;
        }
        // read() makes the sprite with this same count as its maximum, so a new sprite has room
        // for each pass of the loop.
        if (sprite.pushFrame(frame) != 0) {
            log().writeLog("RM::loadSprite(): Error! Cannot add Frame.");
            log().writeLog("\tFramecount is %d, max is %d", sprite.getFrameCount() + 1, frames);
            return -1;
        }
    }
    ++m_line_count;
    if (body.empty())
        return 0;
    log().writeLog(1, "RM::loadSprite(): Error! Extra BODY:");
    for (const std::string& line : body) {
        log().writeLog("\tline %d: %s", m_line_count, line.c_str());
        ++m_line_count;
    }
    return -1;
}

int SpriteReader::readFooter(std::istream& file) {
    Lines footer = readData(file, "FOOTER");
    if (footer.empty())
        return -1;
    if (matchLineStr(footer, "version").empty()) {
        log().writeLog("RM::loadSprite(): Error! Missing '%s' in FOOTER (line %d).", "version", m_line_count);
        return -1;
    }
    // Leftover lines only earn a warning. They are not added to m_line_count as the header's are,
    // since no section follows.
    if (!footer.empty())
        logUnusedLines("FOOTER", footer);
    return 0;
}

std::string SpriteReader::getLine(std::istream& file) {
    std::string line;
    std::getline(file, line);
    ++m_lines_read;
    // getline sets the end-of-file state when the data stops before a line break, so good() is
    // false even though text was read. The closing footer tag therefore needs a line break after
    // it, or readData never sees it.
    if (!file.good()) {
        log().writeLog("getLine(): Error! Unexpected end of file.");
        return std::string();
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

SpriteReader::Lines SpriteReader::readData(std::istream& file, const std::string& name) {
    const std::string opening = "<" + name + ">";
    const std::string closing = "</" + name + ">";
    std::string line = getLine(file);
    // Only the two tags are counted in this method; the lines between them are counted when the
    // callers take them from the list.
    ++m_line_count;
    // The whole line is compared, so a tag stands alone without blanks around it, and an empty
    // line between two sections is an error.
    if (line != opening) {
        log().writeLog("readData(): Error line %d! Expected '%s', have '%s'.", m_line_count, opening.c_str(),
                       line.c_str());
        return Lines();
    }
    Lines lines;
    for (line = getLine(file); line != closing; line = getLine(file)) {
        // An empty line is also what the end of the file gives.
        if (line.empty()) {
            // A section can therefore hold no empty line. A blank row of a frame still has its
            // spaces and passes.
            log().writeLog("readData(): Error! Never encountered '%s'.", closing.c_str());
            return Lines();
        }
        // Checked as each line comes in, so the lenient decoding done later on these lines meets
        // only well-formed text.
        if (!isUtf8Line(line))
            return Lines();
        lines.push_back(line);
    }
    ++m_line_count;
    return lines;
}

int SpriteReader::matchLineInt(Lines& lines, const std::string& key) {
    int value = -1;
    for (auto it = lines.begin(); it != lines.end();) {
        if (!startsWith(*it, key)) {
            ++it;
            continue;
        }
        if (value != -1)
            log().writeLog(1, "matchLineInt(): Warning! '%s' matches multiple lines.", it->c_str());
        value = toInt(valueAfterKey(*it, key));
        // erase returns the position after the removed line, so the loop goes on from there
        // without a step of its own.
        it = lines.erase(it);
        ++m_line_count;
    }
    return value;
}

std::string SpriteReader::matchLineStr(Lines& lines, const std::string& key) {
    std::string value;
    for (auto it = lines.begin(); it != lines.end();) {
        if (!startsWith(*it, key)) {
            ++it;
            continue;
        }
        if (!value.empty())
            log().writeLog(1, "matchLineStr(): Warning! '%s' matches multiple lines.", it->c_str());
        value = valueAfterKey(*it, key);
        it = lines.erase(it);
        ++m_line_count;
    }
    return value;
}

// Rows are appended one after another, so the cell at row r and column c, both from 0, has index r
// * width + c: with width 4, row 2 and column 1 give 9. The colours are gathered in the same
// order.
Frame SpriteReader::parseFrame(Lines& lines, int width, int height) {
    std::u32string cells;
    for (int row = 0; row < height; ++row) {
        std::u32string characters;
        if (lines.empty())
            return noMoreFrameData();
        if (!takeRow(lines, width, characters))
            return Frame();
        cells += characters;
    }
    std::vector<Color> colors;
    // Looked for only after all the rows have been taken, so in a frame six wide a row that spells
    // "colors" is still a row of characters. Without a layer the list of colours stays empty.
    if (!lines.empty() && lines.front() == COLOR_LAYER) {
        ++m_line_count;
        lines.pop_front();
        if (!takeColorRows(lines, width, height, colors))
            return Frame();
    }
    if (lines.empty())
        return noMoreFrameData();
    // Counted before the test, so that the messages below name this line's own number.
    ++m_line_count;
    if (lines.front() != END_OF_FRAME) {
        log().writeLog("\tError! Line %d: Expected '%s'.", m_line_count, END_OF_FRAME);
        log().writeLog("\tLine %d: '%s'", m_line_count, lines.front().c_str());
        return Frame();
    }
    lines.pop_front();
    return Frame(width, height, std::move(cells), std::move(colors));
}

bool SpriteReader::takeRow(Lines& lines, int width, std::u32string& row) {
    // This refers into the list and ends with pop_front, so the messages that print the line must
    // come before it. A refused row stays in the list.
    const std::string& line = lines.front();
    ++m_line_count;
    row = decodeUtf8Lenient(line);
    // Checked ahead of the length, so a wide or combining character gets a message of its own
    // rather than one about the row's length.
    for (std::size_t column = 0; column < row.size(); ++column) {
        const int columns = terminalColumns(row[column]);
        if (columns == 1)
            continue;
        log().writeLog("\tError! Line %d: U+%04X at column %d %s; a cell holds one character of one column.",
                       m_line_count, static_cast<unsigned int>(row[column]), static_cast<int>(column) + 1,
                       columns == 0 ? "is a combining or zero-width character" : "takes two columns");
        log().writeLog("\tLine %d: '%s'", m_line_count, line.c_str());
        return false;
    }
    // The length is in code points, not bytes: three characters U+00E9 take six bytes in UTF-8 but
    // fill a width of 3.
    if (row.size() != static_cast<std::size_t>(width)) {
        log().writeLog("\tError! Line %d: Line length is %d (frame width is %d).", m_line_count,
                       static_cast<int>(row.size()), width);
        log().writeLog("\tLine %d: '%s'", m_line_count, line.c_str());
        return false;
    }
    lines.pop_front();
    return true;
}

bool SpriteReader::takeColorRows(Lines& lines, int width, int height, std::vector<Color>& colors) {
    for (int row = 0; row < height; ++row) {
        std::u32string letters;
        if (lines.empty()) {
            noMoreFrameData();
            return false;
        }
        // Without this test a short layer would be reported as a wrong length or an unknown
        // letter. No valid row is lost in a frame three wide, since e, n and d are not colour
        // letters. The line has not been counted yet, hence the + 1.
        if (lines.front() == END_OF_FRAME) {
            log().writeLog("\tError! Line %d: The colour layer ends after %d of %d rows.", m_line_count + 1, row,
                           height);
            return false;
        }
        if (!takeRow(lines, width, letters))
            return false;
        for (std::size_t column = 0; column < letters.size(); ++column) {
            Color color = Frame::DRAWN_COLOR;
            if (!colorFromLetter(letters[column], color)) {
                log().writeLog("\tError! Line %d: Unknown colour letter '%s' at column %d (k r g y b m c w, or . or a "
                               "blank for the sprite's colour).",
                               m_line_count, encodeUtf8(letters.substr(column, 1)).c_str(),
                               static_cast<int>(column) + 1);
                return false;
            }
            // One entry for each cell, dots and blanks included, so a full layer of 4 by 3 cells
            // gives 12.
            colors.push_back(color);
        }
    }
    return true;
}

bool SpriteReader::isUtf8Line(const std::string& line) const {
    std::u32string decoded;
    std::size_t bad = 0;
    if (decodeUtf8(line, decoded, &bad))
        return true;
    // m_line_count still stands at the section's opening tag while its lines are being read, so
    // the number comes from m_lines_read.
    log().writeLog("\tError! Line %d: Malformed UTF-8 at byte %d.", m_lines_read, static_cast<int>(bad) + 1);
    return false;
}

Frame SpriteReader::noMoreFrameData() const {
    log().writeLog("\tError! Line %d: No more frame data.", m_line_count + 1);
    return Frame();
}

void SpriteReader::logUnusedLines(const char* section, const Lines& lines) const {
    log().writeLog(1, "RM::loadSprite(): Warning! Unused %s lines:", section);
    for (const std::string& line : lines)
        log().writeLog(1, "\t'%s'", line.c_str());
}

} // namespace ks
