// The game loop with a real window: a close request ends the loop, and the
// step in which it arrived still finishes.
#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/WindowScreen.h"
#include "engine/world/Object.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Asks for the window to close in one chosen step and notes the steps in
// which it was drawn.
class ClosingObject : public ks::Object {
public:
    ClosingObject(int closing_step, std::vector<int>& drawn_in) : m_closing_step(closing_step), m_drawn_in(drawn_in) {
        setPosition(ks::Vector(10, 5));
        registerInterest(ks::STEP_EVENT);
    }

    int eventHandler(const ks::Event* p_event) override {
        const int step = static_cast<const ks::EventStep*>(p_event)->getStepCount();
        if (step == m_closing_step) {
            sf::RenderWindow* window = ks::DisplayManager::getInstance().getWindow();
            kstest::sendCloseRequest(window->getSystemHandle());
            // A round trip on the window's own connection: once it returns,
            // the close message is waiting for the window.
            sf::Keyboard::isKeyPressed(sf::Keyboard::A);
        }
        return 1;
    }

    int draw() override {
        m_drawn_in.push_back(ks::GameManager::getInstance().getStepCount());
        return 0;
    }

private:
    int m_closing_step;
    std::vector<int>& m_drawn_in;
};

TEST(GameLoopWindow, CloseRequestEndsTheLoopAfterTheCurrentStep) {
    kstest::TestEnvironment env;
    const auto font = kstest::sourceDir() / "data" / "ks-font.ttf";
    env.writeConfig("font_file:" + font.string() + ",\n");
    ks::LogManager::getInstance().setLogLevel(1);
    ks::GameManager& game = ks::GameManager::getInstance();
    ASSERT_EQ(game.startUp(), 0) << env.readLog();
    ks::LogManager::getInstance().setFlush(true);
    ASSERT_NE(ks::DisplayManager::getInstance().getWindow(), nullptr);

    std::vector<int> drawn_in;
    new ClosingObject(2, drawn_in); // the world owns it from here
    game.run();

    EXPECT_EQ(game.getStepCount(), 3);
    EXPECT_EQ(drawn_in, (std::vector<int>{0, 1, 2})) << "the closing step still drew the world";
    game.shutDown();

    const std::string log = env.readLog();
    const size_t close = log.find("InputManager::getInput(): Window close event. Setting game over.");
    const size_t end = log.find("GameManager::run(): end of game loop");
    ASSERT_NE(close, std::string::npos) << log;
    EXPECT_LT(close, end);
    EXPECT_NE(log.find("Input manager stopped"), std::string::npos);
    EXPECT_NE(log.find("Display manager stopped"), std::string::npos);
}

} // namespace
