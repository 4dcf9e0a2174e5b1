// The game's picture as a player sees it in a real window: the heads-up
// display through a bomb's shake, and the title in windows of other shapes.
#include "engine/presentation/DisplayManager.h"
#include "tests/game/WindowGameTest.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

using shooter::Player;

namespace {

using PictureWindowTest = WindowGameTest;

// The heads-up display's rows: its boxes take the top three rows of cells.
const sf::IntRect HUD_AREA(0, 0, 1024, 3 * 32 + 16);

bool lit(sf::Color c) { return c.r > 0 || c.g > 0 || c.b > 0; }

// The pixels of the area in the unshaken picture that the shaken one, read
// shift pixels away, does not repeat to within one colour level; pixels
// shifted out of the window are not counted.
long mismatch(const sf::Image& unshaken, const sf::Image& shaken, sf::Vector2i shift) {
    long count = 0;
    const sf::Vector2u size = unshaken.getSize();
    for (int y = HUD_AREA.top; y < HUD_AREA.top + HUD_AREA.height; y++)
        for (int x = HUD_AREA.left; x < HUD_AREA.left + HUD_AREA.width; x++) {
            const int sx = x + shift.x, sy = y + shift.y;
            if (sx < 0 || sy < 0 || sx >= static_cast<int>(size.x) || sy >= static_cast<int>(size.y))
                continue;
            const sf::Color p = unshaken.getPixel(x, y), q = shaken.getPixel(sx, sy);
            count += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 1;
        }
    return count;
}

TEST_F(PictureWindowTest, TheHudShakesAsOnePieceWhenABombGoesOff) {
    game->step(3);
    shownFrame("picture-title");
    ASSERT_NE(startGame(), nullptr);
    removeFoes();
    game->step(5);
    shownFrame("picture-hud");

    // The bomb's step, then the first frame drawn shaken, then a still one.
    game->tap(ks::Key::X);
    game->step(2);
    const sf::Image shaken = shownFrame("picture-bomb-shake");
    game->step(5);
    const sf::Image still = shownFrame("picture-hud-after-bomb");
    ASSERT_NE(display("Bombs:"), nullptr);
    ASSERT_EQ(display("Bombs:")->getValue(), 2);

    long hudPixels = 0;
    for (int y = HUD_AREA.top; y < HUD_AREA.top + HUD_AREA.height; y++)
        for (int x = HUD_AREA.left; x < HUD_AREA.left + HUD_AREA.width; x++)
            hudPixels += lit(still.getPixel(x, y));
    ASSERT_GT(hudPixels, 1000) << "the display shows";

    // A shake moves everything by odd numbers of pixels, at most 31.
    sf::Vector2i best;
    long bestMismatch = LONG_MAX;
    for (int dy = -29; dy <= 31; dy += 2)
        for (int dx = -29; dx <= 31; dx += 2)
            if (const long m = mismatch(still, shaken, {dx, dy}); m < bestMismatch) {
                bestMismatch = m;
                best = {dx, dy};
            }
    EXPECT_LT(bestMismatch * 100, hudPixels) << "the shaken display, moved back by (" << best.x << ", " << best.y
                                             << "), differs in " << bestMismatch << " pixels";
    EXPECT_GT(mismatch(still, shaken, {0, 0}), hudPixels / 2) << "the frame was shaken";
}

// The picture's bounds: the smallest rectangle holding every lit pixel.
sf::IntRect litBounds(const sf::Image& image) {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (unsigned int y = 0; y < image.getSize().y; y++)
        for (unsigned int x = 0; x < image.getSize().x; x++)
            if (lit(image.getPixel(x, y))) {
                left = std::min(left, static_cast<int>(x));
                top = std::min(top, static_cast<int>(y));
                right = std::max(right, static_cast<int>(x));
                bottom = std::max(bottom, static_cast<int>(y));
            }
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST_F(PictureWindowTest, TheTitleKeepsItsProportionsInAResizedWindow) {
    game->step(3);
    const sf::IntRect title = litBounds(shownFrame("picture-title-1024x768"));
    ASSERT_GT(title.width, 500);

    struct Shape {
        unsigned int width, height;
        float scale;         // window pixels per picture pixel
        sf::Vector2f corner; // the picture's top-left corner in the window
    };
    const Shape shapes[] = {
        {1200, 400, 400 / 768.0f, {(1200 - 1024 * 400 / 768.0f) / 2, 0}},
        {640, 480, 0.625f, {0, 0}},
    };
    sf::RenderWindow& window = *ks::DisplayManager::getInstance().getWindow();
    // Whole on the screen at any of the sizes: a screenshot holds only what
    // the screen shows of a window.
    ASSERT_TRUE(kstest::xdotool("windowmove " + std::to_string(window.getSystemHandle()) + " 0 0"));
    for (const Shape& shape : shapes) {
        const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        ASSERT_TRUE(kstest::xdotool("windowsize " + std::to_string(window.getSystemHandle()) + " " +
                                    std::to_string(shape.width) + " " + std::to_string(shape.height)));
        ASSERT_TRUE(kstest::waitUntil([&] {
            game->step();
            return window.getSize() == sf::Vector2u(shape.width, shape.height);
        })) << size;
        const sf::Image picture = shownFrame("picture-title-" + size);
        ASSERT_EQ(picture.getSize(), sf::Vector2u(shape.width, shape.height));

        // The title where the scaled picture puts it, nothing in the bars.
        const sf::IntRect shown = litBounds(picture);
        EXPECT_NEAR(shown.left, shape.corner.x + title.left * shape.scale, 2) << size;
        EXPECT_NEAR(shown.top, shape.corner.y + title.top * shape.scale, 2) << size;
        EXPECT_NEAR(shown.width, title.width * shape.scale, 3) << size;
        EXPECT_NEAR(shown.height, title.height * shape.scale, 3) << size;
    }
}

// The ship's nose, the "A" at the top of its sprite, in a frame where its
// shot has just left: the shot flies in the row above, half a row down from
// the grid, over the nose's cell, and no cell of it may erase the nose.
TEST_F(PictureWindowTest, TheShipsNoseStaysWholeWhenItFires) {
    Player* player = startGame();
    ASSERT_NE(player, nullptr);
    removeFoes();
    game->step(5);
    const ks::Vector ship = player->getPosition();
    const sf::Image before = shownFrame("nose-before-firing");

    game->keyDown(ks::Key::Z);
    game->step();
    const ks::ObjectList shots = game->objectsOfType("HeroBullet");
    ASSERT_FALSE(shots.isEmpty());
    const ks::Vector shot = ks::ObjectListIterator(&shots).currentObject()->getPosition();
    // The shot's lower character lies between the nose's row and the one
    // above it, so its cell reaches over the nose's.
    ASSERT_EQ(player->getPosition(), ship);
    ASSERT_GT(shot.getY(), ship.getY() - 2.5f);
    ASSERT_LT(shot.getY(), ship.getY() - 1.0f);
    const sf::Image firing = shownFrame("nose-firing");
    game->keyUp(ks::Key::Z);

    // The nose's cell, a tenth of a cell left and a fifth down of its glyph.
    const ks::Vector nose = ks::spacesToPixels(ship - ks::Vector(0.0f, 1.0f));
    const int left = static_cast<int>(std::ceil(nose.getX() - ks::cellWidth() / 10.0f));
    const int top = static_cast<int>(std::ceil(nose.getY() + ks::cellHeight() / 5.0f));
    long noseLit = 0, erased = 0;
    for (int y = top; y < top + static_cast<int>(ks::cellHeight()); y++)
        for (int x = left; x < left + static_cast<int>(ks::cellWidth()); x++) {
            if (!lit(before.getPixel(x, y)))
                continue;
            noseLit++;
            erased += !lit(firing.getPixel(x, y));
        }
    ASSERT_GT(noseLit, 20) << "the nose shows";
    EXPECT_EQ(erased, 0) << "of " << noseLit << " pixels of the nose";
}

} // namespace
