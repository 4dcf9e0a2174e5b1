/*
 * Lays a shape out as a regular polygon in pixels and hands it to the display. Shape::draw turns
 * the world position into pixels, has shapeGeometry choose corner count, radius, position and
 * rotation, and passes these on with the colour. shapeOutline works such a geometry out into
 * corner points and a bounding box.
 */
#include "engine/presentation/Shape.h"

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"

#include <algorithm>
#include <cmath>

namespace ks {

namespace {

// The glyph size in whole pixels: the font scale times the smaller cell side,
// truncated. 0 when the result would not be a finite number.
float glyphSize() {
    const float width = cellWidth();
    const float height = cellHeight();
    const float smaller = height > width ? width : height;
    // Cell sides of 10.6 and 20 with a font scale of 2 give 2 * 10 = 20.
    const float size = Config::getInstance().getFontScale() * std::trunc(smaller);
    return std::isfinite(size) ? size : 0.0f;
}

// Small circles get fewer points, so a circle of size 3 is a triangle.
std::size_t circlePointCount(float size) {
    // A NaN must not reach the cast below, whose result would be undefined. Size 7.9 gives 7
    // points.
    if (!(size >= 3.0f)) // also catches NaN
        return 3;
    if (size > 10.0f)
        return 10;
    return static_cast<std::size_t>(size);
}

} // namespace

Shape::Shape() : m_size(glyphSize()) {}

int Shape::setType(int type) {
    // The range is checked before the cast; a refused number leaves the earlier type in place.
    if (type < SHAPE_NONE || type > SHAPE_TRIANGLE) {
        LogManager::getInstance().writeLog("Shape::setType(): Unknown shape type %d. Ignoring.", type);
        return -1;
    }
    m_type = static_cast<ShapeType>(type);
    return 0;
}

ShapeGeometry shapeGeometry(ShapeType type, float size, Vector pixel, float fontScale) {
    // With size 20 at pixel (100, 50), a triangle gets radius 10 and position (90, 40), which
    // centres its circle on the pixel. A square is a four-point circle turned by 45 degrees, so
    // that its sides run level and upright.
    const float half = size / 2.0f;
    switch (type) {
    case SHAPE_SQUARE: return {4, size / fontScale, Vector(pixel.getX() + half, pixel.getY() - size / 1.75f), 45.0f};
    case SHAPE_TRIANGLE: return {3, half, Vector(pixel.getX() - half, pixel.getY() - half), 0.0f};
    default: return {circlePointCount(size), size, Vector(pixel.getX() - half, pixel.getY() - half), 0.0f};
    }
}

ShapeOutline shapeOutline(const ShapeGeometry& geometry) {
    // In single precision and in the drawing library's order of operations,
    // so that a corner on a cell's middle falls on the same side.
    constexpr float PI = 3.141592654f;
    ShapeOutline outline;
    outline.count = std::min(geometry.pointCount, outline.corners.size());
    const float radius = geometry.radius;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    for (std::size_t i = 0; i < outline.count; i++) {
        // Corner 0 lies at -90 degrees, the top, as y grows downwards. Dividing by pointCount
        // rather than the kept count holds the spacing when the array's size cuts corners off.
        const float angle = static_cast<float>(i * 2) * PI / static_cast<float>(geometry.pointCount) - PI / 2.0f;
        const float x = radius + std::cos(angle) * radius;
        const float y = radius + std::sin(angle) * radius;
        outline.corners[i] = Vector(x, y);
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    // Turned about the top-left corner by the rotation, then moved there.
    const float angle = -geometry.rotation * PI / 180.0f;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    const float moveX = geometry.position.getX();
    const float moveY = geometry.position.getY();
    const auto turn = [&](float x, float y) {
        return Vector(cosine * x + sine * y + moveX, -sine * x + cosine * y + moveY);
    };
    for (std::size_t i = 0; i < outline.count; i++)
        outline.corners[i] = turn(outline.corners[i].getX(), outline.corners[i].getY());
    const float width = maxX - minX, height = maxY - minY;
    // The unturned bounds are turned and boxed again, so the result can be wider than the shape: a
    // square of radius 20 turned by 45 degrees is about 28 wide, its box about 57.
    const Vector box[4] = {turn(minX, minY), turn(minX, minY + height), turn(minX + width, minY),
                           turn(minX + width, minY + height)};
    float left = box[0].getX(), top = box[0].getY(), right = left, bottom = top;
    for (const Vector& corner : box) {
        left = std::min(left, corner.getX());
        right = std::max(right, corner.getX());
        top = std::min(top, corner.getY());
        bottom = std::max(bottom, corner.getY());
    }
    outline.left = left;
    outline.top = top;
    outline.width = right - left;
    outline.height = bottom - top;
    return outline;
}

void Shape::draw(Vector worldPosition) {
    DisplayManager& display = DisplayManager::getInstance();
    if (!display.hasScreen()) {
        LogManager::getInstance().writeLog(5, "Shape::draw(): DisplayManager window not defined.");
        return;
    }
    if (m_type == SHAPE_NONE)
        return;

    const Vector pixel = spacesToPixels(worldToView(worldPosition));
    // A palette colour overwrites the stored red, green and blue; CUSTOM draws with those already
    // there.
    if (m_color != CUSTOM)
        colorToRGB(m_color, m_red, m_green, m_blue);
    const ShapeGeometry geometry = shapeGeometry(m_type, m_size, pixel, Config::getInstance().getFontScale());
    LogManager::getInstance().writeLog(20, "Shape::draw(): Drawing at (%.2f, %.2f)", pixel.getX(), pixel.getY());
    display.drawShape(geometry, m_red, m_green, m_blue, m_opacity);
}

} // namespace ks
