#pragma once

#include "engine/core/Color.h"
#include "engine/core/Manager.h"
#include "engine/core/Vector.h"

#include <memory>
#include <string>

// The window library's types that a program using it may ask for; declared
// only, so that a game that does not includes none of its headers.
namespace sf {
class Color;
class RenderWindow;
} // namespace sf

namespace ks {

class GlyphFit;
class InputSource;
class Screen;
class TerminalScreen;
class WindowScreen;
struct ScreenColor;
struct ShapeGeometry;

/// Where drawText places a string relative to the given position.
enum Justification : int {
    JUSTIFY_LEFT = 0,
    JUSTIFY_CENTER = 1,
    JUSTIFY_RIGHT = 2,
};

/// Paints the world's character grid on the one screen: a desktop window by
/// default, the terminal the program runs in, or none when the game runs
/// headless, as the display setting chooses (see Screen and makeScreen). It
/// keeps the view, the shake and the palette; the screen shows the cells. In
/// the window every character is a cell-sized rectangle in the background
/// colour with a bold glyph on top.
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
/// In the terminal (see TerminalScreen) a character takes the cell it falls
/// in, and the shake moves the picture by whole cells.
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

    /// Opens the screen the settings name (the window loads the font and
    /// fits its glyphs to the cells); 0 on success or when already started,
    /// -1 on failure.
    int startUp() override;
    /// Closes the screen.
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

    /// Draws a shape laid out in pixels of the picture over the characters
    /// drawn so far, in red, green and blue at the opacity; 0, or -1 without
    /// a screen that draws.
    int drawShape(const ShapeGeometry& geometry, unsigned char red, unsigned char green, unsigned char blue,
                  unsigned char opacity);

    /// Whether the display is started on a screen that draws (not headless).
    bool hasScreen() const;
    /// Whether the screen has room for the whole grid (a terminal may be too
    /// small for a while); true without a screen.
    bool hasRoom() const;
    /// The player's input as the screen reads it, for the input manager;
    /// null without a screen that reads input.
    std::unique_ptr<InputSource> makeInput();

    /// Logs a warning about a character (its code point where what says
    /// %04X) the first time only: reported remembers that it was. For the
    /// kinds of characters a screen cannot draw as asked.
    static void warnOnce(bool& reported, const char* what, char32_t character);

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

    /// The window, for programs that use the window library themselves
    /// (include its headers to use it); null before start-up, after
    /// shut-down and on any other screen.
    sf::RenderWindow* getWindow() const;
    /// The terminal drawn in instead of a window; null without one.
    TerminalScreen* getTerminalScreen() const;

    /// Letterboxes the picture in the window's present size, if that changed
    /// since the last call. Presenting a frame does it; so does the input
    /// manager when the window reports a new size, before it places the
    /// pointer.
    void fitViewToWindow();

    /// Where a pixel of the window lies in the picture's own pixels (those of
    /// spacesToPixels), through the letterbox; outside the picture for a pixel
    /// in the bars. The same pixel when there is no window.
    Vector windowToPicturePixels(int x, int y) const;

    /// How glyphs are fitted into the window's cells; the identity before
    /// start-up and on any other screen.
    const GlyphFit& getGlyphFit() const;

private:
    DisplayManager();

    // Puts a character on the screen at its world position, in the colour.
    int putCharacter(Vector worldPosition, char32_t character, const ScreenColor& color);
    // The character that stands in a cell for the one asked for: itself when
    // it fills one cell, else the replacement mark (reported once).
    char32_t cellCharacter(char32_t character);
    // Counts the shake down, picks the next offsets and gives them to the
    // screen.
    void advanceShake();

    // The shake offset for one axis: an odd number of pixels from
    // -severity + 1 to severity + 1.
    static int shakeOffset(int severity);

    std::unique_ptr<Screen> m_screen;
    // The screen when it is the window, for the window's own operations.
    WindowScreen* m_window_screen = nullptr;
    // Each kind of character that cannot be drawn as asked is reported once
    // a run, not once a frame.
    bool m_reported_unfit_character = false;
    bool m_reported_malformed_text = false;
    int m_window_horizontal_pixels = 0;
    int m_window_vertical_pixels = 0;
    int m_window_horizontal_chars = 0;
    int m_window_vertical_chars = 0;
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
/// For programs that use the window library (include its graphics header).
sf::Color colorToSFML(Color color);

} // namespace ks
