#pragma once

#include "engine/presentation/BoxDrawing.h"
#include "engine/presentation/Screen.h"

#include <string>
#include <vector>

namespace ks {

/// The character grid painted on a canvas of the web page. The screen lays
/// out the frame as the window does (cells, glyph origins, the shake, box
/// drawing from geometry) and keeps the window's drawing rule: every shown
/// character's cell before any glyph, the glyphs layer by layer, and a later
/// layer covering an earlier one cell by cell. The page only paints what it
/// is handed, in the picture's own pixels: it letterboxes the picture in the
/// browser window at the display's pixel density, and fits the glyphs of the
/// game's font into their cells by the window's rule (web/kestrune-library.js).
///
/// A frame is handed over as records of ten numbers, painted in order:
///     CELL   x y                     a cell's rectangle in the background colour
///     GLYPH  x y . . codepoint r g b a   a glyph, its text origin at x y
///     RECT   x y w h . r g b a       a rectangle (box drawing, blocks, shades)
///     SHAPE  . . . . corners r g b a     a filled polygon of the CORNER records
///     CORNER x y                     that follow it (see shapeOutline)
/// The text of the last frame, a line per row, is kept for the page to read
/// (tests, screen readers).
class WebScreen : public Screen {
public:
    int open(std::string& failure) override;
    void close() override;

    void putCharacter(Vector viewPosition, char32_t character, ScreenColor color) override;
    void endLayer() override { ++m_layer; }
    void drawShape(const ShapeGeometry& geometry, ScreenColor color, unsigned char opacity) override;
    void setShake(int x, int y) override;
    int present(int captureStep, const std::string& captureFile) override;
    std::unique_ptr<InputSource> makeInput() override;

    /// The characters shown by the last frame, row by row, each row ending
    /// in a newline.
    const std::string& getText() const { return m_text; }

private:
    enum RecordKind { CELL = 0, GLYPH = 1, RECT = 2, SHAPE = 3, CORNER = 4 };

    struct Placed {
        float x;
        float y;
        char32_t character;
        ScreenColor color;
        int layer;
        int gridCell;
    };

    // Turns the characters put since the last flush into records, by the
    // drawing rule, and forgets them.
    void flushCharacters();
    void addRecord(RecordKind kind, float x, float y, float w, float h, float value, ScreenColor color, float alpha);
    void addGlyph(const Placed& placed);

    int m_columns = 0;
    int m_rows = 0;
    float m_cell_width = 0.0f;
    float m_cell_height = 0.0f;
    float m_fit_offset_x = 0.0f;
    float m_fit_offset_y = 0.0f;
    int m_shake_x = 0;
    int m_shake_y = 0;
    int m_layer = 0;
    std::vector<Placed> m_placed;
    // The last layer that put a character in each grid cell; -1 for none.
    std::vector<int> m_top_layer;
    std::vector<float> m_records;
    std::vector<BoxDrawing::Rectangle> m_pieces;
    std::vector<char32_t> m_grid;
    std::string m_text;
};

/// The text of the web screen's last frame, for the page (tests and screen
/// readers); empty before the first frame.
extern "C" const char* ks_web_screen_text();

} // namespace ks
