#pragma once

#include "engine/core/Vector.h"
#include "engine/presentation/CharacterBatch.h"
#include "engine/presentation/CharacterLayers.h"
#include "engine/presentation/FontCoverage.h"
#include "engine/presentation/GlyphFit.h"
#include "engine/presentation/Screen.h"

#include <SFML/Graphics.hpp>

#include <memory>
#include <string>

namespace ks {

/// The picture in a desktop window, through SFML. Every character is a
/// cell-sized rectangle in the background colour with a bold glyph on top,
/// gathered in a batch (see CharacterBatch) and drawn by the display
/// manager's rule: every cell before every glyph, a later layer covering an
/// earlier one cell by cell. The picture keeps its proportions in a window of
/// another shape (a letterbox).
class WindowScreen : public Screen {
public:
    WindowScreen();
    ~WindowScreen() override;

    /// Opens the window, loads the font and fits its glyphs to the cells; the
    /// log lines are the display manager's.
    int open(std::string& failure) override;
    /// Releases the drawing objects while the window's context exists, then
    /// closes the window.
    void close() override;

    void putCharacter(Vector viewPosition, char32_t character, ScreenColor color) override;
    void endLayer() override;
    void drawShape(const ShapeGeometry& geometry, ScreenColor color, unsigned char opacity) override;
    void setShake(int x, int y) override;
    int present(int captureStep, const std::string& captureFile) override;
    std::unique_ptr<InputSource> makeInput() override;

    /// The window; null while closed.
    sf::RenderWindow* getWindow() const { return m_window.get(); }
    /// Draws the characters gathered so far, before something draws straight
    /// into the window.
    void flushCharacters();
    /// With batching off, every character is drawn as its own rectangle and
    /// text object: the reference picture the batch must match.
    void setBatching(bool batching);
    /// Letterboxes the picture in the window's present size, if that changed.
    void fitViewToWindow();
    /// Where a pixel of the window lies in the picture's own pixels, through
    /// the letterbox.
    Vector windowToPicturePixels(int x, int y) const;
    /// How glyphs are fitted into their cells.
    const GlyphFit& getGlyphFit() const { return m_glyph_fit; }

private:
    // Chooses how glyphs fit their cells at the text's character size, sets
    // the text's scale to it and logs it.
    void fitGlyphs();
    // Draws the characters kept while batching is off: cells, then glyphs.
    void drawAloneLayers();
    // Draws one glyph (or box-drawing shape) as its own drawable.
    void drawGlyphAlone(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char32_t character, sf::Color color);
    // Saves the frame in the back buffer into the file, as the step's.
    void saveCapture(int step, const std::string& file);

    sf::Font m_font;
    FontCoverage m_font_coverage;
    std::unique_ptr<sf::RenderWindow> m_window;
    std::unique_ptr<sf::RectangleShape> m_cell_rectangle;
    std::unique_ptr<sf::Text> m_text;
    std::unique_ptr<CharacterBatch> m_batch;
    // The characters that go straight into the window when batching is off.
    std::unique_ptr<CharacterLayers> m_alone_layers;
    // The one primitive every shape is drawn with.
    sf::CircleShape m_shape_primitive;
    bool m_batching = true;
    GlyphFit m_glyph_fit;
    // The window size the picture was last letterboxed for.
    sf::Vector2u m_fitted_window_size;
    int m_shake_x = 0;
    int m_shake_y = 0;
};

/// The part of a window of windowWidth x windowHeight pixels, as fractions
/// of its size, that shows a picture of pictureWidth x pictureHeight pixels
/// at the largest scale that keeps its proportions, centred: the whole window
/// when their shapes agree (or any size is 0).
sf::FloatRect letterboxViewport(float pictureWidth, float pictureHeight, unsigned int windowWidth,
                                unsigned int windowHeight);

} // namespace ks
