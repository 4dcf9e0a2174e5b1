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
    if (!p_window) {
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
    // Characters drawn before the shape must lie under it.
    display.flushCharacters();
    p_window->draw(circle, sf::RenderStates::Default);
}

} // namespace ks
