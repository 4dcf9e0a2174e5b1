#pragma once

#include "engine/core/Color.h"
#include "engine/core/Manager.h"
#include "engine/core/Vector.h"
#include "engine/presentation/CharacterBatch.h"
#include "engine/presentation/FontCoverage.h"
#include "engine/presentation/GlyphFit.h"
#include "engine/presentation/TerminalScreen.h"

#include <SFML/Graphics.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ks {

/// Where drawText places a string relative to the given position.
enum Justification : int {
    JUSTIFY_LEFT = 0,
    JUSTIFY_CENTER = 1,
    JUSTIFY_RIGHT = 2,
};

/// Owns the one window and paints the world's character grid into it. Every
/// character is a cell-sized rectangle in the background colour with a bold
/// glyph on top, so a character hides whatever was drawn under its cell.
///
/// The drawing rule: no cell erases another character's glyph. Every cell's
/// background is drawn before any glyph, and the glyphs follow in the order
/// they were drawn, layer by layer (the world manager ends a layer after
/// each altitude, see endLayer); a higher altitude covers a lower one cell
/// by cell, as the terminal does: a character is not shown where a character
/// of a higher layer takes its grid cell. Every glyph is fitted into its
/// own cell (see GlyphFit), and box-drawing and block characters are drawn
/// from geometry so that they meet their neighbours edge to edge (see
/// BoxDrawing).
/// The picture keeps its proportions in a window of another shape: it is
/// scaled to the largest size that fits and centred, with bars of the
/// background colour beside or above and below it (a letterbox).
/// Characters are gathered in a batch, in the order they are drawn, and reach
/// the window when the frame is presented or when something else is about to
/// draw straight into the window (flushCharacters).
/// With the terminal display configured, the grid is drawn as characters in
/// the terminal the program runs in instead (see TerminalScreen), a cell per
/// character, and the shake moves the picture by whole cells.
/// Each step presentFrame shows what the step drew; the window is cleared to
/// the background colour before the next step's first drawing. A frame that
/// repeats the one on show is not drawn again (see CharacterBatch). In
/// headless mode there is no window and every drawing
/// operation is refused.
class DisplayManager : public Manager {
public:
    /// The one instance.
    static DisplayManager& getInstance();

    DisplayManager(const DisplayManager&) = delete;
    DisplayManager& operator=(const DisplayManager&) = delete;

    /// Opens the window, loads the font and prepares the cell rectangle and the
    /// text; 0 on success or when already started, -1 on failure.
    int startUp() override;
    /// Closes the window and releases the drawing objects.
    void shutDown() override;

    /// Draws one character, a Unicode code point, at a world position; 0 or
    /// -1. A char passes as its code point (a char above 127 as the Latin-1
    /// character of that byte). A character that cannot fill exactly one
    /// cell (a wide character, a combining mark, no code point at all) and
    /// one the font has no glyph for are drawn as one visible replacement
    /// mark, U+FFFD, and reported once in the log.
    int drawCharacter(Vector worldPosition, char32_t character, Color color);
    /// Draws one character at a world position in the given red, green and
    /// blue; 0 or -1.
    int drawCharacter(Vector worldPosition, char32_t character, unsigned char red, unsigned char green,
                      unsigned char blue);
    /// Draws UTF-8 text one code point per cell, justified about the position
    /// by its number of code points. Malformed bytes are drawn as the
    /// replacement mark, each in its own cell.
    int drawText(Vector worldPosition, const std::string& text, Justification justification, Color color);

    /// Shows what was drawn since the last call (unless it repeats the frame
    /// on show, which then stays) and advances the screen shake; 0 or -1.
    int presentFrame();

    /// Ends the layer of characters drawn since the last call: the characters
    /// drawn next lie over it, and hide its characters in the grid cells they
    /// take.
    void endLayer();

    /// Draws the characters gathered so far into the window. Whatever draws
    /// straight into the window (shapes, screenshots) calls this first, so
    /// that it lands on top of the characters drawn before it and under the
    /// cells of those drawn after it.
    void flushCharacters();

    /// With batching off, every character is drawn at once as its own
    /// rectangle and text object: the slow, plain way, kept as the reference
    /// picture that the batch must match. On by default.
    void setCharacterBatching(bool batching);

    /// Shakes the characters, each cell with its glyph, by up to the
    /// severities, in pixels, for the given number of frames, so that the
    /// picture moves as one piece; with add, the values are added to a shake
    /// that is running.
    void shake(int severityX, int severityY, int duration, bool add);

    /// The picture's width in pixels, as configured.
    int getHorizontalPixels() const { return m_window_horizontal_pixels; }
    /// The picture's height in pixels, as configured.
    int getVerticalPixels() const { return m_window_vertical_pixels; }
    /// The grid's width in characters, as configured.
    int getHorizontalChars() const { return m_window_horizontal_chars; }
    /// The grid's height in characters, as configured.
    int getVerticalChars() const { return m_window_vertical_chars; }

    /// Saves the frame drawn in the given step, as it is shown at the start
    /// of the next, into an image file (PNG by its name): to compare the
    /// pictures of a replay and of its recording.
    void captureFrame(int step, const std::string& file_name);

    /// The world position of the view's top-left corner: characters are drawn
    /// relative to it. The world manager keeps it up to date.
    void setViewOrigin(Vector origin) { m_view_origin = origin; }
    /// The world position of the view's top-left corner.
    Vector getViewOrigin() const { return m_view_origin; }

    /// The window; null before start-up, after shut-down and when headless.
    sf::RenderWindow* getWindow() const { return m_window.get(); }
    /// The terminal drawn in instead of a window; null without one.
    TerminalScreen* getTerminalScreen() const { return m_terminal.get(); }
    /// Paints a cell of the view in the terminal's picture, moved by the
    /// shake; for shapes, which cover whole cells there.
    void fillTerminalCell(int column, int row, unsigned char red, unsigned char green, unsigned char blue);

    /// Letterboxes the picture in the window's present size, if that changed
    /// since the last call. Presenting a frame does it; so does the input
    /// manager when the window reports a new size, before it places the
    /// pointer.
    void fitViewToWindow();

    /// Where a pixel of the window lies in the picture's own pixels (those of
    /// spacesToPixels), through the letterbox; outside the picture for a pixel
    /// in the bars. The same pixel when there is no window.
    Vector windowToPicturePixels(int x, int y) const;

    /// How glyphs are fitted into their cells; the identity before start-up.
    const GlyphFit& getGlyphFit() const { return m_glyph_fit; }

private:
    DisplayManager();

    // Takes over the terminal on standard output and input for the grid;
    // 0 or -1.
    int startTerminal();
    // Puts a character into the terminal's picture at its world position,
    // moved by the shake, in a terminal colour number.
    void drawTerminalCharacter(Vector worldPosition, char32_t character, int color);
    // The character that stands in a cell for the one asked for: itself when
    // it fills one cell, else the replacement mark (reported once).
    char32_t cellCharacter(char32_t character);
    // The character whose glyph the window draws: the replacement mark (or a
    // question mark) for one the font lacks (reported once).
    char32_t glyphCharacter(char32_t character);
    // Logs a warning about a character (its code point where what says
    // %04X) once a run: reported remembers that it was.
    static void warnOnce(bool& reported, const char* what, char32_t character);
    // The shake's offsets in whole cells, as the terminal moves the picture.
    sf::Vector2i terminalShake() const;
    // Counts the shake down and picks the next offsets.
    void advanceShake();

    // Saves the frame in the back buffer as the capture asked for.
    void saveCapture();

    // The shake offset for one axis: an odd number of pixels from
    // -severity + 1 to severity + 1.
    static int shakeOffset(int severity);

    // Chooses how glyphs fit their cells at the text's character size, sets
    // the text's scale to it and logs it.
    void fitGlyphs();

    // Keeps one character for the layer drawn straight into the window, one
    // rectangle and text object at a time.
    void drawCharacterAlone(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char32_t character, sf::Color color,
                            int gridCell);
    // Draws the characters kept by drawCharacterAlone: the cell rectangles,
    // then the glyphs.
    void drawAloneLayers();
    // The grid cell, row by row, of a character at a view position: the one
    // the terminal would show it in; -1 off the grid.
    int gridCellOf(Vector viewPosition) const;
    // Draws one glyph (or box-drawing shape) as its own drawable.
    void drawGlyphAlone(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char32_t character, sf::Color color);

    sf::Font m_font;
    FontCoverage m_font_coverage;
    // Each kind of character that cannot be drawn as asked is reported once
    // a run, not once a frame.
    bool m_reported_unfit_character = false;
    bool m_reported_missing_glyph = false;
    bool m_reported_malformed_text = false;
    std::unique_ptr<sf::RenderWindow> m_window;
    int m_window_horizontal_pixels = 0;
    int m_window_vertical_pixels = 0;
    int m_window_horizontal_chars = 0;
    int m_window_vertical_chars = 0;
    std::unique_ptr<sf::RectangleShape> m_cell_rectangle;
    std::unique_ptr<sf::Text> m_text;
    std::unique_ptr<CharacterBatch> m_batch;
    // The characters that go straight into the window when batching is off.
    std::unique_ptr<CharacterLayers> m_alone_layers;
    std::unique_ptr<TerminalScreen> m_terminal;
    bool m_batching = true;
    GlyphFit m_glyph_fit;
    // The window size the picture was last letterboxed for.
    sf::Vector2u m_fitted_window_size;
    int m_shake_duration = 0;
    int m_shake_severity_x = 0;
    int m_shake_severity_y = 0;
    int m_shake_offset_x = 0;
    int m_shake_offset_y = 0;
    Vector m_view_origin;
    int m_capture_step = -1;
    std::string m_capture_file;
};

/// @name Cell size
/// The size of one cell in pixels: window pixels over window characters on
/// each axis; 0 while the character counts are 0 (before start-up).
/// @{

/// The cell's width in pixels.
float cellWidth();
/// The cell's height in pixels.
float cellHeight();
/// @}

/// The text's character size for a cell: the smaller cell side times the font
/// scale, truncated; never below 1, whatever the inputs.
unsigned int characterSizeFor(float cellWidth, float cellHeight, float fontScale);

/// The part of a window of windowWidth x windowHeight pixels, as fractions
/// of its size, that shows a picture of pictureWidth x pictureHeight pixels
/// at the largest scale that keeps its proportions, centred: the whole window
/// when their shapes agree (or any size is 0).
sf::FloatRect letterboxViewport(float pictureWidth, float pictureHeight, unsigned int windowWidth,
                                unsigned int windowHeight);

/// @name Spaces and pixels
/// Spaces to pixels and back, component by component, with the cell size.
/// pixelsToSpaces gives 0 on an axis whose cell size is 0.
/// @{

/// The pixels of a distance in spaces.
Vector spacesToPixels(Vector spaces);
/// The spaces of a distance in pixels.
Vector pixelsToSpaces(Vector pixels);
/// @}

/// @name World and view
/// World positions to view positions and back, with the world manager's view.
/// @{

/// The view position of a world position.
Vector worldToView(Vector worldPosition);
/// The world position of a view position.
Vector viewToWorld(Vector viewPosition);
/// @}

/// The palette colour as red, green and blue bytes. CUSTOM and unsupported
/// colours leave the outputs as they were, so callers start them at a colour
/// of their choice.
void colorToRGB(Color color, unsigned char& red, unsigned char& green, unsigned char& blue);
/// The palette colour as an SFML colour; white for CUSTOM and unsupported ones.
sf::Color colorToSFML(Color color);

} // namespace ks
