// Shapes without a window: their kinds, defaults and layout numbers, and
// drawing refused while there is nothing to draw into.
#include "engine/presentation/Shape.h"
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"

#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ks::Shape;
using ks::ShapeGeometry;
using ks::Vector;

// Checks what can be known of a shape before any window exists: its state, the numbers
// shapeGeometry() works out, and the line draw() logs when it has no window. The fixture starts
// the log before each test, and the tests on kinds and drawing read it back through env to count
// messages. The layout test calls shapeGeometry() directly, so it needs neither a Shape nor a
// running display.
class ShapeTest : public ::testing::Test {
protected:
    void SetUp() override { kstest::startLog(); }

    kstest::TestEnvironment env;
};

TEST_F(ShapeTest, ANewShapeIsAWhiteOpaqueCircleWithAFiniteSizeBeforeTheDisplayStarts) {
    const Shape shape;
    EXPECT_EQ(shape.getType(), ks::SHAPE_CIRCLE);
    EXPECT_EQ(shape.getColor(), ks::WHITE);
    EXPECT_EQ(shape.getOpacity(), 255);
    // No cells yet: the size is 0, not the NaN of a division by 0 cells.
    EXPECT_TRUE(std::isfinite(shape.getSize()));
    EXPECT_EQ(shape.getSize(), 0.0f);
}

TEST_F(ShapeTest, OnlyTheFourKindsAreTaken) {
    struct Case {
        int type;
        int result;
        ks::ShapeType kept;
    };
    // The order of the rows matters, because one shape goes through them all: a refused value must
    // leave the kind set by the row before. So 3 returns -1 and the triangle set by 2 stays.
    const Case cases[] = {
        {2, 0, ks::SHAPE_TRIANGLE}, {3, -1, ks::SHAPE_TRIANGLE}, {1, 0, ks::SHAPE_SQUARE},
        {-2, -1, ks::SHAPE_SQUARE}, {-1, 0, ks::SHAPE_NONE},     {0, 0, ks::SHAPE_CIRCLE},
    };
    Shape shape;
    for (const Case& c : cases) {
        EXPECT_EQ(shape.setType(c.type), c.result) << c.type;
        EXPECT_EQ(shape.getType(), c.kept) << c.type;
    }
    const std::string log = env.readLog();
    EXPECT_EQ(kstest::countMessage(log, "Shape::setType(): Unknown shape type 3. Ignoring."), 1);
    EXPECT_EQ(kstest::countMessage(log, "Shape::setType(): Unknown shape type -2. Ignoring."), 1);
}

TEST_F(ShapeTest, LayoutOfEachKind) {
    struct Case {
        ks::ShapeType type;
        float size;
        std::size_t points;
        float radius;
        float x; // relative to the pixel position
        float y;
        float rotation;
    };
    // A circle takes the whole size as its radius, the other two kinds half of it. For the square
    // at pixel (100, 50) the expected position is (112, 36.29), since 24 / 1.75 is about 13.71.
    const Case cases[] = {
        {ks::SHAPE_CIRCLE, 24.0f, 10, 24.0f, -12.0f, -12.0f, 0.0f},
        {ks::SHAPE_CIRCLE, 5.7f, 5, 5.7f, -2.85f, -2.85f, 0.0f},
        {ks::SHAPE_CIRCLE, 2.0f, 3, 2.0f, -1.0f, -1.0f, 0.0f},
        {ks::SHAPE_CIRCLE, NAN, 3, NAN, NAN, NAN, 0.0f},
        {ks::SHAPE_SQUARE, 24.0f, 4, 12.0f, 12.0f, -24.0f / 1.75f, 45.0f},
        {ks::SHAPE_TRIANGLE, 24.0f, 3, 12.0f, -12.0f, -12.0f, 0.0f},
    };
    const Vector pixel(100.0f, 50.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " size " << c.size);
        const ShapeGeometry geometry = ks::shapeGeometry(c.type, c.size, pixel, 2.0f);
        EXPECT_EQ(geometry.pointCount, c.points);
        // NaN equals nothing, itself included, so the comparisons below would fail; for such a
        // size only the point count of 3 is checked.
        if (std::isnan(c.size))
            continue;
        EXPECT_FLOAT_EQ(geometry.radius, c.radius);
        EXPECT_FLOAT_EQ(geometry.position.getX(), pixel.getX() + c.x);
        EXPECT_FLOAT_EQ(geometry.position.getY(), pixel.getY() + c.y);
        EXPECT_EQ(geometry.rotation, c.rotation);
    }
}

TEST_F(ShapeTest, DrawingWithoutAWindowWritesItsLineEveryTime) {
    ks::LogManager::getInstance().setLogLevel(5);
    Shape shape;
    shape.draw(Vector(3, 3)); // display not started
    ks::Config::getInstance().loadConfig("headless:true,");
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    ASSERT_EQ(display.startUp(), 0);
    shape.setType(ks::SHAPE_SQUARE);
    shape.draw(Vector(3, 3));
    shape.setType(ks::SHAPE_NONE);
    shape.draw(Vector(3, 3));
    display.shutDown();
    // One line for the circle before the start and two under the headless display, where even
    // SHAPE_NONE must report the missing window.
    EXPECT_EQ(kstest::countMessage(env.readLog(), "Shape::draw(): DisplayManager window not defined."), 3);
}

} // namespace
