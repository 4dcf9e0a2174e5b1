// The heads-up view object in a real window: which character cells its
// framed text lights up, in its colour, wherever the view has scrolled.
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/ViewObject.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ks::Vector;

// The default grid: 80 x 24 cells of 12.8 x 32 pixels.
const float CELL_WIDTH = 12.8f;
const int CELL_HEIGHT = 32;

class ViewObjectWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::startLog(1);
        ks::Config::getInstance().loadConfig("font_file:" + kstest::fontFile() + ",");
        ASSERT_EQ(display.startUp(), 0) << env.readLog();
        ASSERT_EQ(world.startUp(), 0);
        world.setBoundary(ks::Box(Vector(), 200, 60));
        world.setView(ks::Box(Vector(), 80, 24));
    }

    void TearDown() override {
        world.shutDown();
        display.shutDown();
    }

    // What the world draws in one frame.
    sf::Image frame() {
        display.presentFrame();
        world.draw();
        return kstest::captureWindow(*display.getWindow());
    }

    // One text row per cell row, a blank for a cell without a glyph and '#'
    // for one with; columns first to last of the rows top to bottom.
    static std::vector<std::string> litCells(const sf::Image& picture, int first, int last, int top, int bottom,
                                             bool (*inColor)(sf::Color)) {
        std::vector<std::string> rows;
        for (int row = top; row <= bottom; ++row) {
            std::string cells;
            for (int column = first; column <= last; ++column)
                cells += cellIsLit(picture, column, row, inColor) ? '#' : ' ';
            rows.push_back(cells);
        }
        return rows;
    }

    // Whether the middle of the cell holds glyph pixels; every one of them
    // must be of the expected colour (anti-aliased against black).
    static bool cellIsLit(const sf::Image& picture, int column, int row, bool (*inColor)(sf::Color)) {
        bool lit = false;
        const int left = static_cast<int>(column * CELL_WIDTH) + 2;
        for (int y = row * CELL_HEIGHT + 2; y < (row + 1) * CELL_HEIGHT - 2; ++y)
            for (int x = left; x < left + 9; ++x) {
                const sf::Color pixel = picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                if (pixel == sf::Color::Black)
                    continue;
                EXPECT_TRUE(inColor(pixel)) << "cell " << column << "," << row;
                lit = true;
            }
        return lit;
    }

    kstest::TestEnvironment env;
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    ks::WorldManager& world = ks::WorldManager::getInstance();
};

bool isYellow(sf::Color pixel) { return pixel.r == pixel.g && pixel.b == 0; }

TEST_F(ViewObjectWindowTest, FramedScoreIsCentredWithItsFrameAndStaysOnScreenWhenTheViewMoves) {
    ks::ViewObject* p_score = new ks::ViewObject;
    p_score->setViewString("Score:");
    p_score->setColor(ks::YELLOW);
    ASSERT_EQ(p_score->getPosition(), Vector(40, 1));

    // " Score: 0 " is ten cells, 35 to 44, with dashes above and below and
    // a bar in the cell on either side.
    const std::vector<std::string> expected = {
        "  ##########  ",
        " # ###### # # ",
        "  ##########  ",
    };
    const sf::Image picture = frame();
    kstest::keepScreenshot(picture, "view-object-score");
    EXPECT_EQ(litCells(picture, 33, 46, 0, 2, isYellow), expected);
    EXPECT_EQ(litCells(picture, 0, 32, 0, 3, isYellow), std::vector<std::string>(4, std::string(33, ' ')));

    // The object is placed in view coordinates: it stays put on the screen.
    world.setView(ks::Box(Vector(60, 20), 80, 24));
    const sf::Image scrolled = frame();
    kstest::keepScreenshot(scrolled, "view-object-score-scrolled");
    EXPECT_EQ(litCells(scrolled, 33, 46, 0, 2, isYellow), expected);
}

} // namespace
