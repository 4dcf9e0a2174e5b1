// The input manager on a real window, driven by xdotool and by X client
// messages as a user and a window manager would drive it.
#include "engine/app/GameManager.h"
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventKeyboard.h"
#include "engine/io/EventMouse.h"
#include "engine/io/InputManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/WindowScreen.h"
#include "engine/world/Object.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using ks::InputManager;
using ks::Key;
using ks::MouseButton;
using ks::Vector;
using kstest::fontFile;

// One delivered event, reduced to what the tests compare.
struct Received {
    std::string type;
    int action;
    int keyOrButton;
    Vector position;

    bool operator==(const Received& o) const {
        return type == o.type && action == o.action && keyOrButton == o.keyOrButton;
    }
};

std::ostream& operator<<(std::ostream& out, const Received& r) {
    return out << r.type << " action " << r.action << " key/button " << r.keyOrButton << " at (" << r.position.getX()
               << "," << r.position.getY() << ")";
}

Received key(ks::KeyboardAction action, Key k) { return {"ks-keyboard", action, static_cast<int>(k), {}}; }
Received key(ks::KeyboardAction action, int k) { return {"ks-keyboard", action, k, {}}; }
Received mouse(ks::MouseAction action, MouseButton b) { return {"ks-mouse", action, static_cast<int>(b), {}}; }

// An object that keeps every keyboard and mouse event it receives.
class Recorder : public ks::Object {
public:
    Recorder() {
        registerInterest("ks-keyboard");
        registerInterest("ks-mouse");
    }

    int eventHandler(const ks::Event* p_event) override {
        if (auto* k = dynamic_cast<const ks::EventKeyboard*>(p_event))
            events.push_back(key(k->getKeyboardAction(), k->getKey()));
        else if (auto* m = dynamic_cast<const ks::EventMouse*>(p_event))
            events.push_back(
                {m->getType(), m->getMouseAction(), static_cast<int>(m->getMouseButton()), m->getMousePosition()});
        return 1;
    }

    std::vector<Received> events;
};

class InputWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::startLog();
        ks::Config::getInstance().loadConfig("font_file:" + fontFile() + ",");
        ASSERT_EQ(ks::DisplayManager::getInstance().startUp(), 0);
        ASSERT_EQ(input.startUp(), 0);
        window = ks::DisplayManager::getInstance().getWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(kstest::waitUntil([&] { return window->hasFocus(); })) << "the window never got the focus";
        // Park the pointer inside the window and forget the events of the
        // window's appearance.
        ASSERT_TRUE(pointerTo(128, 64));
        step();
        recorder = std::make_unique<Recorder>();
    }

    void TearDown() override {
        // The X server outlives this test: leave no key or button down.
        kstest::xdotool("keyup space F10 F11 F12 a b Home");
        kstest::xdotool("mouseup 1");
        kstest::xdotool("mouseup 3");
        recorder.reset();
        input.shutDown();
        ks::DisplayManager::getInstance().shutDown();
    }

    // One step's input; the events the recorder received in it.
    std::vector<Received> step() {
        if (recorder)
            recorder->events.clear();
        input.getInput();
        return recorder ? recorder->events : std::vector<Received>{};
    }

    // Each helper returns once SFML's view of the keyboard or mouse shows the
    // change: its live state comes through the same X connection as its
    // window events, so the matching event is then waiting too.
    bool press(const std::string& name, sf::Keyboard::Key k) {
        return kstest::xdotool("keydown " + name) && kstest::waitUntil([&] { return sf::Keyboard::isKeyPressed(k); });
    }
    bool release(const std::string& name, sf::Keyboard::Key k) {
        return kstest::xdotool("keyup " + name) && kstest::waitUntil([&] { return !sf::Keyboard::isKeyPressed(k); });
    }
    bool buttonDown(int number, sf::Mouse::Button b) {
        return kstest::xdotool("mousedown " + std::to_string(number)) &&
               kstest::waitUntil([&] { return sf::Mouse::isButtonPressed(b); });
    }
    bool buttonUp(int number, sf::Mouse::Button b) {
        return kstest::xdotool("mouseup " + std::to_string(number)) &&
               kstest::waitUntil([&] { return !sf::Mouse::isButtonPressed(b); });
    }
    bool pointerTo(int x, int y) {
        const std::string id = std::to_string(window->getSystemHandle());
        return kstest::xdotool("mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y)) &&
               kstest::waitUntil([&] { return sf::Mouse::getPosition(*window) == sf::Vector2i(x, y); });
    }

    kstest::TestEnvironment env;
    InputManager& input = InputManager::getInstance();
    sf::RenderWindow* window = nullptr;
    std::unique_ptr<Recorder> recorder;
};

using Events = std::vector<Received>;

TEST_F(InputWindowTest, HeldKeyIsPressedAndDownThenDownEachStepThenReleased) {
    ASSERT_TRUE(press("space", sf::Keyboard::Space));
    EXPECT_EQ(step(), (Events{key(ks::KEY_PRESSED, Key::SPACE), key(ks::KEY_DOWN, Key::SPACE)}));
    EXPECT_EQ(step(), (Events{key(ks::KEY_DOWN, Key::SPACE)}));
    EXPECT_EQ(step(), (Events{key(ks::KEY_DOWN, Key::SPACE)}));
    ASSERT_TRUE(release("space", sf::Keyboard::Space));
    EXPECT_EQ(step(), (Events{key(ks::KEY_RELEASED, Key::SPACE)}));
    EXPECT_EQ(step(), Events{});
}

TEST_F(InputWindowTest, KeyRepeatIsOffWhileStarted) {
    // The X server repeats a held key after about half a second; the window
    // must still report a single press. Showing that no repeat came takes
    // waiting out the server's delay (this waits on the X server, not on a
    // state of the game).
    ASSERT_TRUE(press("a", sf::Keyboard::A));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_EQ(step(), (Events{key(ks::KEY_PRESSED, Key::A), key(ks::KEY_DOWN, Key::A)}));
    EXPECT_NE(env.readLog().find("InputManager::startUp(): Keyboard repeated disabled."), std::string::npos);
}

TEST_F(InputWindowTest, F11AndF12AreNotReportedWhileHeldButF10Is) {
    struct Case {
        const char* name;
        sf::Keyboard::Key library;
        Key engine;
        bool reportedWhileHeld;
    };
    const Case cases[] = {{"F10", sf::Keyboard::F10, Key::F10, true},
                          {"F11", sf::Keyboard::F11, Key::F11, false},
                          {"F12", sf::Keyboard::F12, Key::F12, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(press(c.name, c.library));
        Events first{key(ks::KEY_PRESSED, c.engine)};
        Events held;
        if (c.reportedWhileHeld) {
            first.push_back(key(ks::KEY_DOWN, c.engine));
            held.push_back(key(ks::KEY_DOWN, c.engine));
        }
        EXPECT_EQ(step(), first) << c.name;
        EXPECT_EQ(step(), held) << c.name;
        ASSERT_TRUE(release(c.name, c.library));
        EXPECT_EQ(step(), (Events{key(ks::KEY_RELEASED, c.engine)})) << c.name;
    }
}

TEST_F(InputWindowTest, KeyOutsideTheMapKeepsItsCodePlus97) {
    ASSERT_TRUE(kstest::xdotool("key Home"));
    ASSERT_TRUE(kstest::waitUntil([&] { return window->hasFocus(); }));
    // key = down and up at once; give both a moment to arrive.
    std::vector<Received> events;
    kstest::waitUntil([&] {
        const Events more = step();
        events.insert(events.end(), more.begin(), more.end());
        return events.size() >= 2;
    });
    EXPECT_EQ(events, (Events{key(ks::KEY_PRESSED, 161), key(ks::KEY_RELEASED, 161)}));
}

TEST_F(InputWindowTest, MouseMovesClicksAndHeldButtons) {
    ASSERT_TRUE(pointerTo(256, 96));
    Events moved = step();
    ASSERT_EQ(moved, (Events{mouse(ks::MOVED, MouseButton::UNDEFINED_MOUSE_BUTTON)}));
    EXPECT_FLOAT_EQ(moved[0].position.getX(), 20.0f); // 256 / 12.8
    EXPECT_FLOAT_EQ(moved[0].position.getY(), 3.0f);  // 96 / 32

    ASSERT_TRUE(buttonDown(1, sf::Mouse::Left));
    const Events leftDown = step();
    EXPECT_EQ(leftDown, (Events{mouse(ks::CLICKED, MouseButton::LEFT), mouse(ks::PRESSED, MouseButton::LEFT)}));
    EXPECT_EQ(step(), (Events{mouse(ks::PRESSED, MouseButton::LEFT)}));

    // A right click while the left button is held reports LEFT; the two
    // held buttons give two deliveries of the held event.
    ASSERT_TRUE(buttonDown(3, sf::Mouse::Right));
    const Events both = step();
    EXPECT_EQ(both, (Events{mouse(ks::CLICKED, MouseButton::LEFT), mouse(ks::PRESSED, MouseButton::LEFT),
                            mouse(ks::PRESSED, MouseButton::RIGHT)}));
    for (const Received& r : both) {
        EXPECT_FLOAT_EQ(r.position.getX(), 20.0f);
        EXPECT_FLOAT_EQ(r.position.getY(), 3.0f);
    }

    ASSERT_TRUE(buttonUp(1, sf::Mouse::Left));
    EXPECT_EQ(step(), (Events{mouse(ks::PRESSED, MouseButton::RIGHT)}));
    ASSERT_TRUE(buttonUp(3, sf::Mouse::Right));
    EXPECT_EQ(step(), Events{}) << "no button held, nothing delivered";

    ASSERT_TRUE(buttonDown(3, sf::Mouse::Right));
    EXPECT_EQ(step(), (Events{mouse(ks::CLICKED, MouseButton::RIGHT), mouse(ks::PRESSED, MouseButton::RIGHT)}));
}

// In a window of another shape the picture is letterboxed: a click lands in
// the cell under the pointer, and a click on a bar outside the grid.
TEST_F(InputWindowTest, ClicksInAResizedWindowMapToTheCellUnderThePointer) {
    struct Case {
        const char* name;
        unsigned int width, height;
        sf::Vector2f corner; // the picture's top-left corner in the window
        float scale;         // window pixels per picture pixel
        sf::Vector2i bar;    // a pixel in one of the bars
    };
    const Case cases[] = {
        {"wide", 1200, 400, {1200 / 2.0f - 400 * 4 / 3.0f / 2, 0}, 400 / 768.0f, {100, 200}},
        {"tall", 600, 900, {0, 225}, 600 / 1024.0f, {300, 100}},
    };
    for (const Case& c : cases) {
        const std::string id = std::to_string(window->getSystemHandle());
        ASSERT_TRUE(
            kstest::xdotool("windowsize " + id + " " + std::to_string(c.width) + " " + std::to_string(c.height)));
        ASSERT_TRUE(kstest::waitUntil([&] {
            step();
            return window->getSize() == sf::Vector2u(c.width, c.height);
        })) << c.name;

        // The middle of cell (20, 3): picture pixels (262.4, 112).
        const int x = static_cast<int>(c.corner.x + 262.4f * c.scale);
        const int y = static_cast<int>(c.corner.y + 112.0f * c.scale);
        ASSERT_TRUE(pointerTo(x, y)) << c.name;
        step();
        ASSERT_TRUE(buttonDown(1, sf::Mouse::Left));
        const Events clicked = step();
        ASSERT_FALSE(clicked.empty()) << c.name;
        EXPECT_EQ(clicked[0], mouse(ks::CLICKED, MouseButton::LEFT)) << c.name;
        EXPECT_EQ(static_cast<int>(clicked[0].position.getX()), 20) << c.name << ": " << clicked[0];
        EXPECT_EQ(static_cast<int>(clicked[0].position.getY()), 3) << c.name << ": " << clicked[0];
        ASSERT_TRUE(buttonUp(1, sf::Mouse::Left));

        ASSERT_TRUE(pointerTo(c.bar.x, c.bar.y)) << c.name;
        const Events moved = step();
        ASSERT_EQ(moved.size(), 1u) << c.name;
        const Vector at = moved[0].position;
        EXPECT_TRUE(at.getX() < 0 || at.getX() >= 80 || at.getY() < 0 || at.getY() >= 24)
            << c.name << ": a bar is outside the grid, not at " << moved[0];
    }
}

TEST_F(InputWindowTest, HeldKeysAndButtonsAreWithheldWhileAnotherWindowHasTheFocus) {
    kstest::FocusThief thief;
    ASSERT_TRUE(thief.hasFocus());
    ASSERT_TRUE(kstest::waitUntil([&] { return !window->hasFocus(); }));
    step(); // the focus change itself

    // The key goes to the other window, but the live keyboard state is the
    // whole display's: the game must not act on it.
    ASSERT_TRUE(press("a", sf::Keyboard::A));
    EXPECT_EQ(step(), Events{});
    // A click on the game's window still arrives; holding the button does not.
    ASSERT_TRUE(buttonDown(1, sf::Mouse::Left));
    EXPECT_EQ(step(), (Events{mouse(ks::CLICKED, MouseButton::LEFT)}));
    EXPECT_EQ(step(), Events{});
}

TEST_F(InputWindowTest, CloseRequestSetsGameOverAndLeavesLaterEventsForTheNextStep) {
    ks::GameManager::getInstance().setGameOver(false);
    kstest::sendCloseRequest(window->getSystemHandle());
    ASSERT_TRUE(press("b", sf::Keyboard::B));

    EXPECT_EQ(step(), Events{}) << "nothing after the close event in its step, not even held keys";
    EXPECT_TRUE(ks::GameManager::getInstance().getGameOver());
    EXPECT_NE(env.readLog().find("InputManager::getInput(): Window close event. Setting game over."),
              std::string::npos);

    EXPECT_EQ(step(), (Events{key(ks::KEY_PRESSED, Key::B), key(ks::KEY_DOWN, Key::B)}));
}

TEST_F(InputWindowTest, ShutDownTurnsKeyRepeatBackOn) {
    input.shutDown();
    EXPECT_NE(env.readLog().find("InputManager::shutDown(): Keyboard repeat enabled."), std::string::npos);
    ASSERT_TRUE(press("a", sf::Keyboard::A));
    int presses = 0;
    EXPECT_TRUE(kstest::waitUntil([&] {
        for (sf::Event event; window->pollEvent(event);)
            presses += event.type == sf::Event::KeyPressed;
        return presses > 1;
    })) << "the X server's repeats reach the window again";
}

} // namespace
