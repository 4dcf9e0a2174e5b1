#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <array>
#include <cstddef>

namespace ks {

/// The figures a shape can take. SHAPE_NONE is for objects that draw none.
enum ShapeType : int {
    SHAPE_NONE = -1,
    SHAPE_CIRCLE = 0,
    SHAPE_SQUARE = 1,
    SHAPE_TRIANGLE = 2,
};

/// A filled circle, square or triangle that an object draws in addition to its
/// sprite, sized in pixels and painted straight into the picture rather than
/// through the character cells (a terminal paints the cells it covers).
class Shape {
public:
    /// A white, opaque circle as large as the text's glyphs: the font scale
    /// times the smaller cell side in whole pixels (0 before the display has
    /// started).
    Shape();

    /// 0, or -1 for a value that is not a ShapeType (the type is kept).
    int setType(int type);
    /// The figure drawn.
    ShapeType getType() const { return m_type; }
    /// Sets the size in pixels, which the figure's radius is worked out from
    /// (a circle's radius is the size).
    void setSize(float size) { m_size = size; }
    /// The size in pixels.
    float getSize() const { return m_size; }
    /// The red, green and blue drawn for CUSTOM are those of the last named
    /// colour drawn, white at first.
    void setColor(Color color) { m_color = color; }
    /// The colour the shape is painted in.
    Color getColor() const { return m_color; }
    /// Sets the opacity, 0 (clear) to 255 (opaque).
    void setOpacity(unsigned char opacity) { m_opacity = opacity; }
    /// The opacity, 0 (clear) to 255 (opaque).
    unsigned char getOpacity() const { return m_opacity; }

    /// Draws the shape about the object's world position. Without a screen
    /// that draws, or for SHAPE_NONE, nothing is drawn.
    void draw(Vector worldPosition);

private:
    Color m_color = WHITE;
    unsigned char m_red = 255;
    unsigned char m_green = 255;
    unsigned char m_blue = 255;
    ShapeType m_type = SHAPE_CIRCLE;
    float m_size = 0.0f;
    unsigned char m_opacity = 255;
};

/// How the shared circle primitive is laid out to draw one shape: its number
/// of points, its radius and its top-left position in pixels, and its
/// rotation in degrees.
struct ShapeGeometry {
    std::size_t pointCount = 0; ///< The primitive's number of points.
    float radius = 0.0f;        ///< Its radius in pixels.
    Vector position;            ///< Its top-left position in pixels.
    float rotation = 0.0f;      ///< Its rotation in degrees.
};

/// The layout for a shape of that type (not SHAPE_NONE) and size at the pixel
/// position. A circle gets between 3 and 10 points, one per pixel of size; a
/// square is a four-point circle turned by 45 degrees, its radius shrunk by
/// the font scale.
ShapeGeometry shapeGeometry(ShapeType type, float size, Vector pixel, float fontScale);

/// The corners of a shape laid out by its geometry, in pixels of the picture,
/// and the box that the window's drawing library gives for it: the box
/// around the unturned corners, turned, and boxed again.
struct ShapeOutline {
    std::array<Vector, 10> corners; ///< The corners, the first count of them.
    std::size_t count = 0;          ///< How many corners there are.
    float left = 0.0f;              ///< The box's left edge.
    float top = 0.0f;               ///< The box's top edge.
    float width = 0.0f;             ///< The box's width.
    float height = 0.0f;            ///< The box's height.
};

/// The outline of the shape the geometry lays out, computed as the window's
/// drawing library computes it, so that a screen of whole cells covers the
/// cells the window's shape covers.
ShapeOutline shapeOutline(const ShapeGeometry& geometry);

} // namespace ks
