// A paused game in a real window still reads its input and draws its
// world, which then stands still on the screen.
#include "engine/app/GameManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/WindowScreen.h"
#include "engine/presentation/ResourceManager.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// The sizes are compared first, so memcmp runs only over two buffers of equal length: width times
// height pixels of four bytes each. The cast makes the product a size_t from the first factor on.
bool samePicture(const sf::Image& a, const sf::Image& b) {
    return a.getSize() == b.getSize() &&
           std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), static_cast<size_t>(a.getSize().x) * a.getSize().y * 4) == 0;
}

// Only exact cyan counts, so a blended edge pixel adds nothing; the result is a sign of drawing,
// not a measure of area.
int cyanPixels(const sf::Image& image) {
    int count = 0;
    for (unsigned int y = 0; y < image.getSize().y; ++y)
        for (unsigned int x = 0; x < image.getSize().x; ++x)
            count += image.getPixel(x, y) == sf::Color::Cyan ? 1 : 0;
    return count;
}

TEST(PauseWindowTest, InputAndDrawingGoOnWhileTheWorldStandsStill) {
    kstest::TestEnvironment env;
    env.writeConfig("font_file:" + kstest::fontFile() + ",\nframe_time:0,\n");
    ks::GameManager& game = ks::GameManager::getInstance();
    ASSERT_EQ(game.startUp(), 0);
    sf::RenderWindow* p_window = ks::DisplayManager::getInstance().getWindow();
    ASSERT_NE(p_window, nullptr);
    // The key pressed further down goes to whichever window has the focus, so the test cannot go
    // on before this one has it.
    ASSERT_TRUE(kstest::waitUntil([&] { return p_window->hasFocus(); })) << "the window never got the focus";
    const std::string blinker = (kstest::sourceDir() / "tests/presentation/fixtures/sprites/blinker.txt").string();
    ASSERT_EQ(ks::ResourceManager::getInstance().loadSprite(blinker, "blinker"), 0);

    {
        // A blinking sprite drifting to the right, listening to the keyboard.
        kstest::RecordingObject object;
        object.setPosition(ks::Vector(10, 5));
        ASSERT_EQ(object.setSprite("blinker"), 0);
        object.setVelocity(ks::Vector(1, 0));
        object.registerInterest(ks::KEYBOARD_EVENT);
        // This running step takes the object from (10, 5) to (11, 5), the place it must hold
        // through the pause.
        game.step();

        game.setPaused(true);
        game.step();
        const sf::Image paused = kstest::captureWindow(*p_window);
        kstest::keepScreenshot(paused, "engine-paused");
        EXPECT_GT(cyanPixels(paused), 0) << "nothing drawn while paused";

        ASSERT_TRUE(kstest::xdotool("keydown a"));
        // The key state may lag behind the xdotool call; waiting lets the first step below see the
        // press.
        ASSERT_TRUE(kstest::waitUntil([] { return sf::Keyboard::isKeyPressed(sf::Keyboard::A); }));
        for (int i = 0; i < 3; ++i) {
            game.step();
            EXPECT_TRUE(samePicture(kstest::captureWindow(*p_window), paused)) << "paused step " << i;
        }
        // Released only after the three steps, so the count is one press plus three held events, 1
        // + 3 = 4.
        kstest::xdotool("keyup a");
        // The press and a held event in each step.
        EXPECT_EQ(std::count(object.received.begin(), object.received.end(), ks::KEYBOARD_EVENT), 4);
        EXPECT_EQ(object.getPosition(), ks::Vector(11, 5));

        game.setPaused(false);
        game.step();
        EXPECT_EQ(object.getPosition(), ks::Vector(12, 5));
        EXPECT_FALSE(samePicture(kstest::captureWindow(*p_window), paused));
    }
    // The object lived in the inner block and is gone by now; shutDown deletes what is still in
    // the world.
    game.shutDown();
}

} // namespace
