#include "engine/presentation/SpriteReader.h"

#include "engine/core/AttributeText.h"
#include "engine/core/LogManager.h"

#include <cstdlib>
#include <fstream>
#include <new>

namespace ks {

namespace {

LogManager& log() { return LogManager::getInstance(); }

const char* const END_OF_FRAME = "end";
const char* const DEFAULT_COLOR = "default";

struct ColorWord {
    const char* word;
    Color color;
};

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

bool startsWith(const std::string& line, const std::string& key) { return line.compare(0, key.size(), key) == 0; }

// What follows the key and its one separator character; a line holding only
// the key has an empty value.
std::string valueAfterKey(const std::string& line, const std::string& key) {
    const std::size_t start = key.size() + 1;
    return start < line.size() ? line.substr(start) : std::string();
}

} // namespace

std::unique_ptr<Sprite> SpriteReader::read(const std::string& filename) {
    std::ifstream file(filename, std::ios::binary);
    if (!file.is_open()) {
        log().writeLog("RM::loadSprite(): Error! Cannot open file '%s'.", filename.c_str());
        return nullptr;
    }
    log().writeLog(1, "RM::loadSprite(): Opened file '%s'.", filename.c_str());
    return read(file);
}

std::unique_ptr<Sprite> SpriteReader::read(std::istream& file) {
    m_line_count = 0;
    Header header;
    if (readHeader(file, header) != 0)
        return nullptr;
    Lines body = readData(file, "BODY");
    if (body.empty())
        return nullptr;
    std::unique_ptr<Sprite> sprite(new (std::nothrow) Sprite(header.frames));
    if (!sprite) {
        log().writeLog("RM::loadSprite(): Error! Unable to create Sprite.");
        return nullptr;
    }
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
    if (readFrames(body, *sprite, header.frames) != 0 || readFooter(file) != 0)
        return nullptr;
    return sprite;
}

int SpriteReader::readHeader(std::istream& file, Header& header) {
    Lines lines = readData(file, "HEADER");
    if (lines.empty())
        return -1;
    const char* const size_keys[] = {"frames", "width", "height"};
    int* const size_values[] = {&header.frames, &header.width, &header.height};
    for (int i = 0; i < 3; ++i) {
        *size_values[i] = matchLineInt(lines, size_keys[i]);
        if (*size_values[i] == -1) {
            log().writeLog("RM::loadSprite(): Error! Missing '%s' in header.", size_keys[i]);
            return -1;
        }
    }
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
    header.transparency = transparency.empty() ? '\0' : transparency[0];
    header.slowdown = matchLineInt(lines, "slowdown");
    if (header.slowdown == -1) {
        log().writeLog(5, "RM::loadSprite(): Warning! No '%s' in header.", "slowdown");
        header.slowdown = 0;
    }
    if (!lines.empty()) {
        logUnusedLines("HEADER", lines);
        m_line_count += static_cast<int>(lines.size());
    }

    log().writeLog(5, "\t      Frames: %d", header.frames);
    log().writeLog(5, "\t       Width: %d", header.width);
    log().writeLog(5, "\t      Height: %d", header.height);
    log().writeLog(5, "\t    Slowdown: %d", header.slowdown);
    if (header.transparency)
        log().writeLog(5, "\tTransparency: %c", header.transparency);
    else
        log().writeLog(5, "\tTransparency: (none)");
    log().writeLog(5, "\t       Color: %s", header.color_word.c_str());
    return 0;
}

int SpriteReader::readFrames(Lines& body, Sprite& sprite, int frames) {
    // The closing body tag was counted by readData; it is counted again once
    // the frames are read, so that every row names its own file line.
    --m_line_count;
    for (int i = 0; i < frames; ++i) {
        Frame frame = parseFrame(body, sprite.getWidth(), sprite.getHeight());
        if (frame.isEmpty()) {
            log().writeLog("RM::loadSprite(): Error! No frame data to add.");
            return -1;
        }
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
    if (!footer.empty())
        logUnusedLines("FOOTER", footer);
    return 0;
}

std::string SpriteReader::getLine(std::istream& file) {
    std::string line;
    std::getline(file, line);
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
    ++m_line_count;
    if (line != opening) {
        log().writeLog("readData(): Error line %d! Expected '%s', have '%s'.", m_line_count, opening.c_str(),
                       line.c_str());
        return Lines();
    }
    Lines lines;
    for (line = getLine(file); line != closing; line = getLine(file)) {
        // An empty line is also what the end of the file gives.
        if (line.empty()) {
            log().writeLog("readData(): Error! Never encountered '%s'.", closing.c_str());
            return Lines();
        }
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

Frame SpriteReader::parseFrame(Lines& lines, int width, int height) {
    std::string frame_string;
    for (int row = 0; row < height; ++row) {
        if (lines.empty())
            return noMoreFrameData();
        const std::string& line = lines.front();
        ++m_line_count;
        if (line.size() != static_cast<std::size_t>(width)) {
            log().writeLog("\tError! Line %d: Line length is %d (frame width is %d).", m_line_count,
                           static_cast<int>(line.size()), width);
            log().writeLog("\tLine %d: '%s'", m_line_count, line.c_str());
            return Frame();
        }
        frame_string += line;
        lines.pop_front();
    }
    if (lines.empty())
        return noMoreFrameData();
    ++m_line_count;
    if (lines.front() != END_OF_FRAME) {
        log().writeLog("\tError! Line %d: Expected '%s'.", m_line_count, END_OF_FRAME);
        log().writeLog("\tLine %d: '%s'", m_line_count, lines.front().c_str());
        return Frame();
    }
    lines.pop_front();
    return Frame(width, height, frame_string);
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
