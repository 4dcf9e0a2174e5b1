// Sprites drawn into a real window: where each character of a frame lands,
// and screenshots of an animation's successive frames.
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/ResourceManager.h"

#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/RectangleShape.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ks::DisplayManager;
using ks::Vector;
using kstest::fontFile;

class SpriteWindowTest : public ::testing::Test {
protected:
    void start(int log_level) {
        ks::LogManager& log = ks::LogManager::getInstance();
        log.setLogLevel(log_level);
        log.setFlush(true);
        ASSERT_EQ(log.startUp(), 0);
        // The default grid: 80 x 24 cells of 12.8 x 32 pixels.
        ks::Config::getInstance().loadConfig("font_file:" + fontFile() + ",");
        ASSERT_EQ(display.startUp(), 0) << env.readLog();
        ASSERT_NE(display.getWindow(), nullptr);
    }

    void TearDown() override { display.shutDown(); }

    kstest::TestEnvironment env;
    DisplayManager& display = DisplayManager::getInstance();
};

// The view positions of the characters drawn, from the conversion lines that
// drawing writes at level 30.
std::vector<std::string> cellsDrawn(const std::string& log_text) {
    std::vector<std::string> cells;
    const std::string prefix = "spacesToPixels(int): spaces (";
    for (const std::string& message : kstest::logMessages(log_text))
        if (message.rfind(prefix, 0) == 0)
            cells.push_back(message.substr(prefix.size(), message.find(')', prefix.size()) - prefix.size()));
    return cells;
}

TEST_F(SpriteWindowTest, FrameIsCentredOnItsPosition) {
    start(30);
    const ks::Frame frame(3, 2, "abcdef");
    EXPECT_EQ(frame.draw(Vector(10, 5), ks::WHITE, 0), 0);
    EXPECT_EQ(cellsDrawn(env.readLog()), (std::vector<std::string>{"9.00,4.50", "10.00,4.50", "11.00,4.50", "9.00,5.50",
                                                                   "10.00,5.50", "11.00,5.50"}));
}

TEST_F(SpriteWindowTest, FrameDrawsOnlyTheCharactersItHoldsAndSkipsTheTransparentOne) {
    start(30);
    // Sizes that promise more characters than the string holds, and fewer.
    EXPECT_EQ(ks::Frame(3, 2, "abcd").draw(Vector(10, 5), ks::WHITE, 0), 0);
    EXPECT_EQ(ks::Frame(1, 1, "xyz").draw(Vector(20, 5), ks::WHITE, 0), 0);
    EXPECT_EQ(ks::Frame(4, 1, "a.b.").draw(Vector(30.5f, 5), ks::WHITE, '.'), 0);
    EXPECT_EQ(cellsDrawn(env.readLog()), (std::vector<std::string>{"9.00,4.50", "10.00,4.50", "11.00,4.50", "9.00,5.50",
                                                                   "20.00,5.00", "29.00,5.00", "31.00,5.00"}));
}

// The cell rectangle of the character at a world cell (view corner at the
// origin), shrunk by two pixels so that neighbouring cells never reach it.
sf::IntRect cellInterior(int column, int row) {
    const float left = column * 12.8f - 1.28f;
    const float top = row * 32.0f + 6.4f;
    return sf::IntRect(static_cast<int>(left) + 2, static_cast<int>(top) + 2, 8, 28);
}

int countPixels(const sf::Image& image, sf::IntRect area, sf::Color color) {
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            count += image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == color ? 1 : 0;
    return count;
}

TEST_F(SpriteWindowTest, AnimationShowsSuccessiveFramesAndLeavesTransparentCellsUndrawn) {
    start(1);
    ks::ResourceManager& rm = ks::ResourceManager::getInstance();
    ASSERT_EQ(rm.startUp(), 0);
    const std::string file = (kstest::sourceDir() / "tests/presentation/fixtures/sprites/blinker.txt").string();
    ASSERT_EQ(rm.loadSprite(file, "blinker"), 0);
    // A ring of '#' around a transparent '.', then a lone '#' in the middle.
    ks::Animation animation;
    animation.setSprite(rm.getSprite("blinker"));

    sf::RenderWindow& window = *display.getWindow();
    std::vector<sf::Image> pictures;
    for (int step = 0; step < 3; ++step) {
        display.presentFrame();
        // Yellow underneath: a cell the sprite leaves undrawn stays yellow,
        // a drawn cell is painted over with its background and glyph.
        display.flushCharacters();
        sf::RectangleShape underneath(sf::Vector2f(window.getSize()));
        underneath.setFillColor(sf::Color::Yellow);
        window.draw(underneath);
        EXPECT_EQ(animation.draw(Vector(10, 5)), 0);
        pictures.push_back(kstest::captureWindow(window));
        kstest::keepScreenshot(pictures.back(), "sprite-frame-" + std::to_string(step));
    }

    for (int step = 0; step < 3; ++step) {
        const bool ring = step != 1;
        for (int row = 4; row <= 6; ++row) {
            for (int column = 9; column <= 11; ++column) {
                const bool middle = row == 5 && column == 10;
                const bool drawn = ring != middle;
                const sf::IntRect cell = cellInterior(column, row);
                const int yellow = countPixels(pictures[step], cell, sf::Color::Yellow);
                const int cyan = countPixels(pictures[step], cell, sf::Color::Cyan);
                if (drawn) {
                    EXPECT_EQ(yellow, 0) << "step " << step << " cell " << column << "," << row;
                    EXPECT_GT(cyan, 0) << "step " << step << " cell " << column << "," << row;
                } else {
                    EXPECT_GT(yellow, cell.width * cell.height / 2)
                        << "step " << step << " cell " << column << "," << row;
                }
            }
        }
    }
}

// A UTF-8 sprite with a colour layer: a box frame of ┌──┐ │♥é│ └█░┘, the
// top row red, ♥ green and é yellow, the bottom row blue and the sides in
// the sprite's own cyan. The lines join across cells, the full block fills
// its cell, and every character shows in its own colour.
TEST_F(SpriteWindowTest, Utf8SpriteDrawsEachCharacterInItsColourAndTheBoxJoins) {
    start(1);
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    ASSERT_EQ(resources.startUp(), 0);
    const std::string file = (kstest::sourceDir() / "tests/presentation/fixtures/sprites/utf8-box.txt").string();
    ASSERT_EQ(resources.loadSprite(file, "box"), 0) << env.readLog();
    const ks::Sprite* sprite = resources.getSprite("box");
    ASSERT_NE(sprite, nullptr);

    display.presentFrame();
    // Columns 10 to 13, rows 5 to 7.
    ASSERT_EQ(sprite->draw(0, Vector(11.5f, 6.0f), 0), 0);
    const sf::Image picture = kstest::captureWindow(*display.getWindow());
    kstest::keepScreenshot(picture, "utf8-box");

    const float width = ks::cellWidth(), height = ks::cellHeight();
    // The middle of a cell, and its corner, in pixels.
    auto middle = [&](float column, float row) {
        return sf::Vector2i(static_cast<int>(column * width - width / 10.0f + width / 2.0f),
                            static_cast<int>(row * height + height / 5.0f + height / 2.0f));
    };
    auto colourNear = [&](sf::Vector2i at, sf::Color colour) {
        for (int dy = -6; dy <= 6; dy++)
            for (int dx = -3; dx <= 3; dx++)
                if (picture.getPixel(at.x + dx, at.y + dy) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(colourNear(middle(10, 5), sf::Color::Red)) << "┌";
    EXPECT_TRUE(colourNear(middle(11, 6), sf::Color::Green)) << "♥";
    EXPECT_TRUE(colourNear(middle(12, 6), sf::Color::Yellow)) << "é";
    EXPECT_TRUE(colourNear(middle(10, 6), sf::Color::Cyan)) << "│ in the sprite's colour";
    EXPECT_TRUE(colourNear(middle(11, 7), sf::Color::Blue)) << "█";

    // The top line runs unbroken from the middle of ┌ to the middle of ┐.
    const sf::Vector2i topLeft = middle(10, 5), topRight = middle(13, 5);
    for (int x = topLeft.x; x <= topRight.x; x++)
        ASSERT_EQ(picture.getPixel(x, topLeft.y), sf::Color::Red) << "at x " << x;
    // The left side runs unbroken from ┌ down to └, in three colours.
    for (int y = topLeft.y; y <= middle(10, 7).y; y++)
        ASSERT_NE(picture.getPixel(topLeft.x, y), sf::Color::Black) << "at y " << y;
    // The full block fills its cell to the edges: every pixel whose centre
    // lies inside it.
    const sf::Vector2i block(static_cast<int>(std::ceil(11 * width - width / 10.0f)),
                             static_cast<int>(std::ceil(7 * height + height / 5.0f)));
    for (int y = block.y; y < static_cast<int>(7 * height + height / 5.0f + height); y++)
        for (int x = block.x; x < static_cast<int>(11 * width - width / 10.0f + width); x++)
            ASSERT_EQ(picture.getPixel(x, y), sf::Color::Blue) << "at " << x << "," << y;
}

} // namespace
