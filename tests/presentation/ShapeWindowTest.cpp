// Shapes drawn into a real window: the pixels each kind covers at a known
// size and opacity, and an object's shape drawn over its sprite.
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/presentation/Shape.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ks::DisplayManager;
using ks::Shape;
using ks::Vector;

class ShapeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::startLog(1);
        // The default grid: 80 x 24 cells of 12.8 x 32 pixels, so world
        // (10, 5) is pixel (128, 160).
        ks::Config::getInstance().loadConfig("font_file:" + kstest::fontFile() + ",");
        ASSERT_EQ(display.startUp(), 0) << env.readLog();
        ASSERT_NE(display.getWindow(), nullptr);
        display.presentFrame(); // a black window to draw on
    }

    void TearDown() override { display.shutDown(); }

    sf::Image picture(const std::string& name) {
        const sf::Image image = kstest::captureWindow(*display.getWindow());
        kstest::keepScreenshot(image, name);
        return image;
    }

    kstest::TestEnvironment env;
    DisplayManager& display = DisplayManager::getInstance();
};

Shape makeShape(ks::ShapeType type, ks::Color color, unsigned char opacity) {
    Shape shape;
    shape.setType(type);
    shape.setColor(color);
    shape.setOpacity(opacity);
    return shape;
}

struct Probe {
    int x;
    int y;
    sf::Color expected;
};

void expectPixels(const sf::Image& image, const char* what, std::initializer_list<Probe> probes) {
    for (const Probe& probe : probes) {
        const sf::Color actual = image.getPixel(static_cast<unsigned>(probe.x), static_cast<unsigned>(probe.y));
        EXPECT_EQ(actual, probe.expected) << what << " at " << probe.x << "," << probe.y << ": got " << int(actual.r)
                                          << " " << int(actual.g) << " " << int(actual.b);
    }
}

TEST_F(ShapeWindowTest, EachKindCoversItsOutlineAtGlyphSize) {
    // The square comes first: the circle and triangle drawn after it must not
    // inherit its turn.
    Shape square = makeShape(ks::SHAPE_SQUARE, ks::GREEN, 255);
    Shape circle = makeShape(ks::SHAPE_CIRCLE, ks::BLUE, 128);
    Shape triangle = makeShape(ks::SHAPE_TRIANGLE, ks::CUSTOM, 255);
    // Font scale 2 times the 12-pixel-wide cell.
    EXPECT_EQ(square.getSize(), 24.0f);
    square.draw(Vector(10, 5));   // pixel (128, 160)
    circle.draw(Vector(30, 5));   // pixel (384, 160)
    triangle.draw(Vector(50, 5)); // pixel (640, 160)
    // A shape of no kind, drawn directly, draws nothing: no red anywhere.
    makeShape(ks::SHAPE_NONE, ks::RED, 255).draw(Vector(70, 5));
    const sf::Image image = picture("shape-kinds");
    int red = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            red += image.getPixel(x, y).r > 0 && image.getPixel(x, y).g == 0 ? 1 : 0;
    EXPECT_EQ(red, 0);

    const sf::Color black = sf::Color::Black;
    // An upright square of side 24 / sqrt(2), from (131.5, 154.8) to
    // (148.5, 171.7): its corners are filled, just outside is not.
    const sf::Color green = sf::Color::Green;
    expectPixels(image, "square",
                 {{133, 157, green},
                  {147, 157, green},
                  {133, 170, green},
                  {147, 170, green},
                  {129, 163, black},
                  {151, 163, black},
                  {140, 152, black},
                  {140, 174, black}});
    // A decagon of radius 24 about (396, 172), half opaque blue on black.
    const sf::Color halfBlue(0, 0, 128);
    expectPixels(image, "circle",
                 {{396, 172, halfBlue},
                  {417, 172, halfBlue},
                  {375, 172, halfBlue},
                  {396, 151, halfBlue},
                  {396, 193, halfBlue},
                  {422, 172, black},
                  {370, 172, black},
                  {396, 146, black},
                  {396, 198, black}});
    // A triangle of radius 12 about (640, 160), point up, base at y 166; a
    // CUSTOM colour that was never given components is white.
    const sf::Color white = sf::Color::White;
    expectPixels(image, "triangle",
                 {{640, 160, white},
                  {640, 151, white},
                  {648, 164, white},
                  {632, 164, white},
                  {640, 146, black},
                  {640, 168, black},
                  {633, 152, black},
                  {647, 152, black}});
}

TEST_F(ShapeWindowTest, AnObjectDrawsItsShapeOverItsSpriteAndNoneWithoutOne) {
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    ks::WorldManager& world = ks::WorldManager::getInstance();
    ASSERT_EQ(resources.startUp(), 0);
    ASSERT_EQ(world.startUp(), 0);
    world.setView(ks::Box(Vector(), 80, 24));
    const std::string file = (kstest::sourceDir() / "tests/presentation/fixtures/sprites/blinker.txt").string();
    ASSERT_EQ(resources.loadSprite(file, "blinker"), 0);

    // A cyan ring of '#' with a red circle on it, centred at (140, 172).
    ks::Object* p_shaped = new ks::Object;
    p_shaped->setPosition(Vector(10, 5));
    ASSERT_EQ(p_shaped->setSprite("blinker"), 0);
    p_shaped->setShape(makeShape(ks::SHAPE_CIRCLE, ks::RED, 255));
    // The same sprite elsewhere, with the shape every object starts with.
    ks::Object* p_plain = new ks::Object;
    p_plain->setPosition(Vector(40, 5));
    ASSERT_EQ(p_plain->setSprite("blinker"), 0);
    EXPECT_EQ(p_plain->getShape().getType(), ks::SHAPE_NONE);

    EXPECT_EQ(p_shaped->draw(), 0);
    EXPECT_EQ(p_plain->draw(), 0);
    const sf::Image image = picture("shape-over-sprite");

    // The middle cell of the ring, pixels 126.7 to 139.5 across and 166.4 to
    // 198.4 down, lies inside the circle: painted red, not in the cell's
    // black background or its cyan glyph.
    int red = 0;
    int total = 0;
    for (unsigned y = 168; y < 190; ++y)
        for (unsigned x = 128; x < 138; ++x, ++total)
            red += image.getPixel(x, y) == sf::Color::Red ? 1 : 0;
    EXPECT_EQ(red, total);

    // Around the plain object only the sprite's cyan and black appear.
    int other = 0;
    for (unsigned y = 120; y < 240; ++y)
        for (unsigned x = 470; x < 560; ++x) {
            const sf::Color pixel = image.getPixel(x, y);
            other += pixel.r != 0 ? 1 : 0;
        }
    EXPECT_EQ(other, 0);

    world.shutDown();
    resources.shutDown();
}

} // namespace
