#pragma once

// The game run in the test process in a real window, with screenshots of
// what the window shows.
#include "tests/game/GameTest.h"
#include "tests/support/WindowDriver.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdlib>
#include <string>
#include <vector>

class WindowGameTest : public GameTest {
protected:
    void SetUp() override {
        game = std::make_unique<kstest::GameDriver>(env, dataFolder(), kstest::GameDriver::Display::Window);
    }

    // The frame the last step drew, as the X server shows it once the next
    // step has presented it.
    sf::Image shownFrame(const std::string& name) {
        game->step();
        const std::vector<unsigned long> windows = kstest::findWindows("Kestrune");
        EXPECT_EQ(windows.size(), 1u);
        const std::filesystem::path file = env.dir() / (name + ".png");
        const std::string command = "import -window " + std::to_string(windows.at(0)) + " " + file.string();
        EXPECT_EQ(std::system(command.c_str()), 0);
        sf::Image image;
        EXPECT_TRUE(image.loadFromFile(file.string()));
        kstest::keepScreenshot(image, name);
        return image;
    }
};
