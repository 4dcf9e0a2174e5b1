#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/presentation/InputSource.h"

#include <memory>
#include <string>

namespace ks {

struct ShapeGeometry;

/// The colour of one character as the display manager was given it: a
/// palette colour (with its red, green and blue), or red, green and blue
/// alone. A screen with few colours (a terminal) shows a palette colour as
/// its own, and red, green and blue alone as the nearest it has.
struct ScreenColor {
    /// In palette: the colour was given as red, green and blue alone.
    static constexpr Color GIVEN_AS_RGB = static_cast<Color>(-2);

    Color palette = GIVEN_AS_RGB; ///< The palette colour, or GIVEN_AS_RGB.
    unsigned char red = 255;      ///< Red, 0 to 255.
    unsigned char green = 255;    ///< Green, 0 to 255.
    unsigned char blue = 255;     ///< Blue, 0 to 255.
};

/// Where the display manager's picture is shown: a window, a terminal, a web
/// page, or nothing at all when the game runs headless. The display manager
/// keeps the view, the shake and the palette, and hands a screen the frame's
/// characters in view positions, counted in cells from the top-left corner of
/// the grid (a character may lie between cells); the screen decides how a
/// character reaches it, and what it reads from the player comes through the
/// input source it makes (see InputSource).
///
/// Each kind of screen lives in its own files; the display setting names the
/// one to make (see makeScreen).
class Screen {
public:
    virtual ~Screen() = default;

    /// Opens the screen for the configured grid; 0, or -1 with failure set
    /// to the reason, in the player's words (the log has the details).
    virtual int open(std::string& failure) = 0;
    /// Closes the screen; it may be opened again.
    virtual void close() = 0;

    /// Whether the screen shows anything: false for the headless one, which
    /// refuses every drawing operation.
    virtual bool draws() const { return true; }

    /// Puts a character into the next frame at a view position in cells,
    /// moved by the shake. The character fills one cell (the display manager
    /// has replaced the others).
    virtual void putCharacter(Vector viewPosition, char32_t character, ScreenColor color) = 0;
    /// Ends the layer of characters put since the last call: the characters
    /// put next lie over it and hide its characters in the cells they take.
    virtual void endLayer() {}
    /// Draws a shape laid out in pixels of the picture over the characters
    /// put so far, in the colour at the opacity (0 clear to 255 opaque).
    virtual void drawShape(const ShapeGeometry& geometry, ScreenColor color, unsigned char opacity) = 0;
    /// Moves the characters put from now on by the shake, in pixels of the
    /// picture (a screen of whole cells rounds it to cells).
    virtual void setShake(int x, int y) = 0;

    /// Shows the frame put since the last call and begins the next; with a
    /// file name, also saves the frame shown into that image file, as the
    /// frame of the given step. 0, or -1 when the screen shows nothing.
    virtual int present(int captureStep, const std::string& captureFile) = 0;

    /// Whether the screen has room for the whole grid; while it has not, the
    /// game loop waits (a terminal smaller than the grid).
    virtual bool hasRoom() const { return true; }

    /// The source of the player's input that belongs to this screen; null
    /// for a screen that reads none.
    virtual std::unique_ptr<InputSource> makeInput() = 0;
};

/// The cell, counted from 0, that a view coordinate in cells falls in: a
/// character a hair left of its cell, as float sums leave it, still lands
/// in it.
int cellOf(float viewCoordinate);

/// The screen named by the display setting (headless when the game runs
/// headless): the one place where screens are chosen.
std::unique_ptr<Screen> makeScreen();

} // namespace ks
