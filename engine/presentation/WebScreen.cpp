/*
 * Gathers a frame as a flat list of float records and hands it to the page in one call.
 * putCharacter only queues; drawShape and present flush that queue, so characters placed before a
 * shape also precede it in the records. Flushing copies the characters on the grid into m_grid as
 * well, from which present builds the frame's text. open has to succeed first, since it sets the
 * cell sizes and the arrays that the other methods index.
 */
#include "engine/presentation/WebScreen.h"

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/Unicode.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/Shape.h"
#include "engine/presentation/WebInput.h"
#include "engine/presentation/WebPageCalls.h"

#include <algorithm>

namespace ks {

namespace {

// Must equal the number of floats addRecord appends, because present divides by it to get the
// record count: 30 floats are 3 records.
constexpr int RECORD_SIZE = 10;

// Lets the plain C function at the end find the screen without being given an object; set by a
// successful open and cleared by close.
const WebScreen* p_shown_screen = nullptr;

} // namespace

int WebScreen::open(std::string& failure) {
    const Config& config = Config::getInstance();
    m_columns = config.getWindowHorizontalChars();
    m_rows = config.getWindowVerticalChars();
    const int width = config.getWindowHorizontalPixels();
    const int height = config.getWindowVerticalPixels();
    m_cell_width = cellWidth();
    m_cell_height = cellHeight();
    const auto characterSize = static_cast<int>(characterSizeFor(m_cell_width, m_cell_height, config.getFontScale()));
    unsigned char red = 0, green = 0, blue = 0;
    colorToRGB(config.getWindowBackgroundColor(), red, green, blue);
    float fit[6] = {};
    const std::string fontFile = config.getFontFile();
    if (ks_web_screen_open(m_columns, m_rows, width, height, characterSize, red, green, blue, fontFile.c_str(), fit) !=
        0) {
        failure = "cannot load the font '" + fontFile + "'";
        LogManager::getInstance().writeLog("DisplayManager::startUp(): Unable to load font from file '%s'.",
                                           fontFile.c_str());
        return -1;
    }
    // Only the two offsets are needed later, to place glyphs; the sizes and scales are just
    // logged.
    m_fit_offset_x = fit[4];
    m_fit_offset_y = fit[5];
    LogManager::getInstance().writeLog(
        1,
        "DisplayManager::startUp(): glyphs of up to %.2f x %.2f pixels scaled by (%.3f, %.3f) and moved by "
        "(%.2f, %.2f) pixels to fit cells of %.2f x %.2f.",
        fit[0], fit[1], fit[2], fit[3], fit[4], fit[5], m_cell_width, m_cell_height);
    // One entry per cell, -1 meaning no layer. The lower bound of 0 keeps a negative product from
    // turning into a huge unsigned size.
    m_top_layer.assign(static_cast<std::size_t>(std::max(m_columns * m_rows, 0)), -1);
    m_grid.assign(m_top_layer.size(), U' ');
    p_shown_screen = this;
    return 0;
}

void WebScreen::close() {
    ks_web_screen_close();
    m_placed.clear();
    m_records.clear();
    // Another screen may have been opened since, and its entry must survive this close.
    if (p_shown_screen == this)
        p_shown_screen = nullptr;
}

void WebScreen::putCharacter(Vector viewPosition, char32_t character, ScreenColor color) {
    const int column = cellOf(viewPosition.getX());
    const int row = cellOf(viewPosition.getY());
    // The cell comes from the position before the shake, so a shaken picture keeps its layering
    // and text. With 80 columns, column 5 of row 2 is cell 165. A character off the grid gets -1
    // and is still queued, as part of it may show.
    const bool onGrid = column >= 0 && row >= 0 && column < m_columns && row < m_rows;
    const float x = viewPosition.getX() * m_cell_width + static_cast<float>(m_shake_x);
    const float y = viewPosition.getY() * m_cell_height + static_cast<float>(m_shake_y);
    m_placed.push_back({x, y, character, color, m_layer, onGrid ? row * m_columns + column : -1});
}

void WebScreen::setShake(int x, int y) {
    m_shake_x = x;
    m_shake_y = y;
}

void WebScreen::addRecord(RecordKind kind, float x, float y, float w, float h, float value, ScreenColor color,
                          float alpha) {
    m_records.insert(m_records.end(), {static_cast<float>(kind), x, y, w, h, value, static_cast<float>(color.red),
                                       static_cast<float>(color.green), static_cast<float>(color.blue), alpha});
}

void WebScreen::addGlyph(const Placed& placed) {
    // The cell sits a tenth of a cell left and a fifth of a cell down of the
    // glyph's origin, as in the window.
    const float cellLeft = placed.x - m_cell_width / 10.0f;
    const float cellTop = placed.y + m_cell_height / 5.0f;
    // These characters become plain rectangles measured from the cell's corner instead of font
    // glyphs, so they skip the font's fit offsets. With cells of 16 x 24, a character at (160, 48)
    // has its corner at (158.4, 52.8).
    if (BoxDrawing::draws(placed.character)) {
        BoxDrawing::shape(placed.character, m_cell_width, m_cell_height, m_pieces);
        for (const BoxDrawing::Rectangle& piece : m_pieces)
            addRecord(RECT, cellLeft + piece.left, cellTop + piece.top, piece.right - piece.left,
                      piece.bottom - piece.top, 0.0f, placed.color, piece.opacity);
        return;
    }
    // The code point travels as a float, which is exact because Unicode ends below 2^24.
    addRecord(GLYPH, placed.x + m_fit_offset_x, placed.y + m_fit_offset_y, 0.0f, 0.0f,
              static_cast<float>(placed.character), placed.color, 1.0f);
}

// Resolves layers per cell, then writes the queue out. The last character placed in a cell decides
// its layer: if layer 0 put 'a' there and layer 1 then 'b', only 'b' is written, while two
// characters of the same layer are both written. Characters off the grid have no cell to compare
// and always pass.
void WebScreen::flushCharacters() {
    for (const Placed& placed : m_placed)
        if (placed.gridCell >= 0)
            m_top_layer[static_cast<std::size_t>(placed.gridCell)] = placed.layer;
    const auto shown = [this](const Placed& placed) {
        return placed.gridCell < 0 || m_top_layer[static_cast<std::size_t>(placed.gridCell)] == placed.layer;
    };
    // All cells go in before the first glyph, so no cell record of this batch follows a
    // neighbour's glyph that reaches beyond its own cell.
    for (const Placed& placed : m_placed)
        if (shown(placed))
            addRecord(CELL, placed.x - m_cell_width / 10.0f, placed.y + m_cell_height / 5.0f, 0.0f, 0.0f, 0.0f, {},
                      1.0f);
    for (const Placed& placed : m_placed) {
        if (!shown(placed))
            continue;
        addGlyph(placed);
        if (placed.gridCell >= 0)
            m_grid[static_cast<std::size_t>(placed.gridCell)] = placed.character;
    }
    // Resets just the cells this batch touched, so the cost follows the number of characters and
    // not the grid's size.
    for (const Placed& placed : m_placed)
        if (placed.gridCell >= 0)
            m_top_layer[static_cast<std::size_t>(placed.gridCell)] = -1;
    m_placed.clear();
    m_layer = 0;
}

void WebScreen::drawShape(const ShapeGeometry& geometry, ScreenColor color, unsigned char opacity) {
    // Without this flush, characters placed earlier would land after the shape in the records.
    flushCharacters();
    const ShapeOutline outline = shapeOutline(geometry);
    // The head record carries the corner count, and that many CORNER records follow directly: a
    // triangle takes 1 + 3 records. Nothing may be added between them.
    addRecord(SHAPE, 0.0f, 0.0f, 0.0f, 0.0f, static_cast<float>(outline.count), color,
              static_cast<float>(opacity) / 255.0f);
    for (std::size_t i = 0; i < outline.count; ++i)
        addRecord(CORNER, outline.corners[i].getX(), outline.corners[i].getY(), 0.0f, 0.0f, 0.0f, color, 0.0f);
}

int WebScreen::present(int, const std::string&) {
    flushCharacters();
    ks_web_screen_present(m_records.data(), static_cast<int>(m_records.size() / RECORD_SIZE));
    m_records.clear();
    m_text.clear();
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column)
            appendUtf8(m_text, m_grid[static_cast<std::size_t>(row * m_columns + column)]);
        m_text += '\n';
    }
    // Blanked only after the text is built, since flushes made by drawShape earlier in the frame
    // have written here too.
    std::fill(m_grid.begin(), m_grid.end(), U' ');
    return 0;
}

// Call after open, which sets the cell sizes that turn the pointer's pixels into cells.
std::unique_ptr<InputSource> WebScreen::makeInput() { return std::make_unique<WebInput>(m_cell_width, m_cell_height); }

extern "C" const char* ks_web_screen_text() { return p_shown_screen ? p_shown_screen->getText().c_str() : ""; }

} // namespace ks
