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

} // namespace
