#include "engine/presentation/Shape.h"

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <cmath>

namespace ks {

namespace {

// The one primitive every shape is drawn with, laid out anew by each draw.
sf::CircleShape& primitive() {
    static sf::CircleShape circle(0.0f, 30);
    return circle;
}

// The glyph size in whole pixels: the font scale times the smaller cell side,
// truncated. 0 when the result would not be a finite number.
float glyphSize() {
    const float width = cellWidth();
    const float height = cellHeight();
    const float smaller = height > width ? width : height;
    const float size = Config::getInstance().getFontScale() * std::trunc(smaller);
    return std::isfinite(size) ? size : 0.0f;
}

// Small circles get fewer points, so a circle of size 3 is a triangle.
std::size_t circlePointCount(float size) {
    if (!(size >= 3.0f)) // also catches NaN
        return 3;
    if (size > 10.0f)
        return 10;
    return static_cast<std::size_t>(size);
}

// Whether a point lies inside the convex outline of the laid-out primitive.
bool covers(const sf::CircleShape& outline, sf::Vector2f point) {
    const sf::Transform& transform = outline.getTransform();
    const std::size_t count = outline.getPointCount();
    float side = 0.0f;
    for (std::size_t i = 0; i < count; i++) {
        const sf::Vector2f a = transform.transformPoint(outline.getPoint(i));
        const sf::Vector2f b = transform.transformPoint(outline.getPoint((i + 1) % count));
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (cross != 0.0f) {
            if (side != 0.0f && (cross > 0.0f) != (side > 0.0f))
                return false;
            side = cross;
        }
    }
    return true;
}

// Paints the view cells whose middles the laid-out primitive covers into the
// terminal's picture, or the cell of its middle when it covers none.
void fillCoveredCells(DisplayManager& display, const sf::CircleShape& outline, unsigned char red, unsigned char green,
                      unsigned char blue) {
    const float width = cellWidth(), height = cellHeight();
    if (!(width > 0.0f && height > 0.0f))
        return;
    const sf::FloatRect bounds = outline.getGlobalBounds();
    const int first_column = static_cast<int>(std::floor(bounds.left / width));
    const int last_column = static_cast<int>(std::floor((bounds.left + bounds.width) / width));
    const int first_row = static_cast<int>(std::floor(bounds.top / height));
    const int last_row = static_cast<int>(std::floor((bounds.top + bounds.height) / height));
    bool covered = false;
    for (int row = first_row; row <= last_row; row++) {
        for (int column = first_column; column <= last_column; column++) {
            const sf::Vector2f middle((static_cast<float>(column) + 0.5f) * width,
                                      (static_cast<float>(row) + 0.5f) * height);
            if (covers(outline, middle)) {
                display.fillTerminalCell(column, row, red, green, blue);
                covered = true;
            }
        }
    }
    if (!covered)
        display.fillTerminalCell(static_cast<int>(std::floor((bounds.left + bounds.width / 2.0f) / width)),
                                 static_cast<int>(std::floor((bounds.top + bounds.height / 2.0f) / height)), red, green,
                                 blue);
}

} // namespace

Shape::Shape() : m_size(glyphSize()) {}

int Shape::setType(int type) {
    if (type < SHAPE_NONE || type > SHAPE_TRIANGLE) {
        LogManager::getInstance().writeLog("Shape::setType(): Unknown shape type %d. Ignoring.", type);
        return -1;
    }
    m_type = static_cast<ShapeType>(type);
    return 0;
}

ShapeGeometry shapeGeometry(ShapeType type, float size, Vector pixel, float fontScale) {
    const float half = size / 2.0f;
    switch (type) {
    case SHAPE_SQUARE: return {4, size / fontScale, Vector(pixel.getX() + half, pixel.getY() - size / 1.75f), 45.0f};
    case SHAPE_TRIANGLE: return {3, half, Vector(pixel.getX() - half, pixel.getY() - half), 0.0f};
    default: return {circlePointCount(size), size, Vector(pixel.getX() - half, pixel.getY() - half), 0.0f};
    }
}

void Shape::draw(Vector worldPosition) {
    DisplayManager& display = DisplayManager::getInstance();
    sf::RenderWindow* p_window = display.getWindow();
    if (!p_window && !display.getTerminalScreen()) {
        LogManager::getInstance().writeLog(5, "Shape::draw(): DisplayManager window not defined.");
        return;
    }
    if (m_type == SHAPE_NONE)
        return;

    const Vector pixel = spacesToPixels(worldToView(worldPosition));
    if (m_color != CUSTOM)
        colorToRGB(m_color, m_red, m_green, m_blue);

    // Every field is set each time: the primitive still holds the layout of
    // the shape drawn before, a square's rotation included.
    const ShapeGeometry geometry = shapeGeometry(m_type, m_size, pixel, Config::getInstance().getFontScale());
    sf::CircleShape& circle = primitive();
    circle.setFillColor(sf::Color(m_red, m_green, m_blue, m_opacity));
    circle.setPointCount(geometry.pointCount);
    circle.setRadius(geometry.radius);
    circle.setPosition(geometry.position.getX(), geometry.position.getY());
    circle.setRotation(geometry.rotation);

    LogManager::getInstance().writeLog(20, "Shape::draw(): Drawing at (%.2f, %.2f)", pixel.getX(), pixel.getY());
    if (!p_window) {
        // A terminal shows the shape as the cells it covers.
        fillCoveredCells(display, circle, m_red, m_green, m_blue);
        return;
    }
    // Characters drawn before the shape must lie under it.
    display.flushCharacters();
    p_window->draw(circle, sf::RenderStates::Default);
}

} // namespace ks
