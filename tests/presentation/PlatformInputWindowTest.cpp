// The keyboard and mouse read once per step must answer as SFML's own
// queries do, for every key code and button the X server has.
#include "engine/presentation/PlatformInput.h"

#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>

// Last: the X headers define macros (None, Bool) that clash with the others.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using ks::platform::HeldInput;

// A connection of the test's own, through which XTest presses keys and
// buttons and moves the pointer as a user's devices would.
class FakeDevices {
public:
    FakeDevices() : m_display(XOpenDisplay(nullptr)) {}
    ~FakeDevices() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    FakeDevices(const FakeDevices&) = delete;
    FakeDevices& operator=(const FakeDevices&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    Display* display() const { return m_display; }

    void key(int code, bool down) { sync(XTestFakeKeyEvent(m_display, static_cast<unsigned>(code), down, 0)); }
    void button(unsigned int number, bool down) { sync(XTestFakeButtonEvent(m_display, number, down, 0)); }
    void moveTo(int x, int y) { sync(XTestFakeMotionEvent(m_display, -1, x, y, 0)); }

private:
    void sync(int) { XSync(m_display, False); }

    Display* m_display;
};

class PlatformInputWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devices.isOpen()) << "needs an X display";
        window.create(sf::VideoMode(320, 240), "held input");
        ASSERT_TRUE(window.isOpen());
    }

    FakeDevices devices;
    sf::Window window;
    HeldInput held;
};

TEST_F(PlatformInputWindowTest, EveryKeyCodeReadsAsSfmlReadsIt) {
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(devices.display(), &minCode, &maxCode);
    int codesSfmlKnows = 0;
    for (int code = minCode; code <= maxCode; code++) {
        devices.key(code, true);
        held.read(window);
        bool anyHeld = false;
        for (int k = 0; k < sf::Keyboard::KeyCount; k++) {
            const auto key = static_cast<sf::Keyboard::Key>(k);
            const bool sfml = sf::Keyboard::isKeyPressed(key);
            EXPECT_EQ(held.isKeyHeld(key), sfml) << "key code " << code << ", SFML key " << k;
            anyHeld = anyHeld || sfml;
        }
        devices.key(code, false);
        codesSfmlKnows += anyHeld;
    }
    // A US keyboard gives SFML's hundred keys, some on two codes.
    EXPECT_GE(codesSfmlKnows, 90);

    held.read(window);
    for (int k = 0; k < sf::Keyboard::KeyCount; k++)
        EXPECT_FALSE(held.isKeyHeld(static_cast<sf::Keyboard::Key>(k))) << "all released, SFML key " << k;
}

TEST_F(PlatformInputWindowTest, ButtonsAndPointerReadAsSfmlReadsThem) {
    const sf::Vector2i origin = window.getPosition();
    const sf::Vector2i places[] = {
        origin + sf::Vector2i(10, 20), origin + sf::Vector2i(319, 239), origin + sf::Vector2i(400, 300), {0, 0}};
    for (const sf::Vector2i place : places) {
        devices.moveTo(place.x, place.y);
        for (unsigned int number = 1; number <= 3; number++) {
            devices.button(number, true);
            held.read(window);
            EXPECT_EQ(held.getPointer(), sf::Mouse::getPosition(window));
            for (int b = 0; b < sf::Mouse::ButtonCount; b++) {
                const auto button = static_cast<sf::Mouse::Button>(b);
                EXPECT_EQ(held.isButtonHeld(button), sf::Mouse::isButtonPressed(button))
                    << "X button " << number << ", SFML button " << b;
            }
            EXPECT_TRUE(held.isButtonHeld(number == 1   ? sf::Mouse::Left
                                          : number == 2 ? sf::Mouse::Middle
                                                        : sf::Mouse::Right));
            devices.button(number, false);
        }
    }
    held.read(window);
    for (int b = 0; b < sf::Mouse::ButtonCount; b++)
        EXPECT_FALSE(held.isButtonHeld(static_cast<sf::Mouse::Button>(b)));
}

} // namespace
