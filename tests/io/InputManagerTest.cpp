// The input manager without a window: its key map, the event types it owns,
// its start-up order, and headless mode.
#include "engine/io/InputManager.h"
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/WindowInput.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using ks::InputManager;
using SfKey = sf::Keyboard::Key;

// Only the log is started here, so each test decides which managers run and in what order. The
// tests then judge the input manager by its return values and by the lines it leaves in the log.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override { kstest::startLog(); }

    kstest::TestEnvironment env;
};

// The numbers are spelled out, not taken from ks::Key, so renumbering that enum fails here.
TEST(InputKeyMap, MapsEveryLibraryKeyOntoTheEngineNumbering) {
    struct Row {
        SfKey library;
        int engine;
    };
    // Letters and function keys run in sequence: A is 36, so M is 36 + 12 = 48 and Z is 36 + 25 =
    // 61. Digits start at 1, which puts Num0 at 71, after Num9 at 70. The offset of 97 keeps
    // unmapped keys clear of the mapped ones, which end at 72 in this table: even Unknown, at -1,
    // becomes 96.
    const Row rows[] = {
        {SfKey::A, 36},
        {SfKey::M, 48},
        {SfKey::Z, 61},
        {SfKey::Num0, 71},
        {SfKey::Num1, 62},
        {SfKey::Num9, 70},
        {SfKey::Escape, 2},
        {SfKey::LControl, 20},
        {SfKey::LShift, 22},
        {SfKey::RControl, 21},
        {SfKey::RShift, 23},
        {SfKey::Semicolon, 19},
        {SfKey::Comma, 13},
        {SfKey::Period, 12},
        {SfKey::Quote, 18},
        {SfKey::Slash, 14},
        {SfKey::Backslash, 16},
        {SfKey::Tilde, 11},
        {SfKey::Equal, 15},
        {SfKey::Space, 0},
        {SfKey::Enter, 1},
        {SfKey::Backspace, 72},
        {SfKey::Tab, 3},
        {SfKey::Add, 10},
        {SfKey::Subtract, 9},
        {SfKey::Multiply, 17},
        {SfKey::Left, 4},
        {SfKey::Right, 5},
        {SfKey::Up, 6},
        {SfKey::Down, 7},
        {SfKey::F1, 24},
        {SfKey::F12, 35},
        {SfKey::Pause, 8},
        // Keys the engine does not know keep their code plus 97.
        {SfKey::Home, 64 + 97},
        {SfKey::Unknown, -1 + 97},
        {SfKey::LAlt, 39 + 97},
        {SfKey::Menu, 45 + 97},
        {SfKey::Hyphen, 56 + 97},
        {SfKey::Numpad5, 80 + 97},
        {SfKey::F15, 99 + 97},
        {static_cast<SfKey>(sf::Keyboard::KeyCount), 101 + 97},
    };
    // Compared as int because results such as 161 come from the offset, not from a mapped key.
    for (const Row& row : rows)
        EXPECT_EQ(static_cast<int>(ks::toEngineKey(row.library)), row.engine) << "library key " << row.library;
}

TEST_F(InputManagerTest, WindowKeyEventGivesTheMappedKeyAndIsLogged) {
    ks::LogManager::getInstance().setLogLevel(15);
    // The braces zero the modifier flags, so only the key code is set. The 15 expected in the log
    // line is SFML's own code for P, counted from A at 0.
    sf::Event::KeyEvent key{};
    key.code = SfKey::P;
    EXPECT_EQ(ks::toEngineKey(key), ks::Key::P);
    // The engine key printed as a character: P is 51, the character '3'.
    EXPECT_NE(env.readLog().find("InputManager::toEventKeyboard(): Keyboard event '3' (15)"), std::string::npos)
        << env.readLog();
}

// Names must match in full: "ks-keyboard-network" begins with a valid type and is still refused,
// as is the empty string. The types can be asked for without calling startUp().
TEST(InputEventTypes, OwnsKeyboardAndMouseOnly) {
    const InputManager& input = InputManager::getInstance();
    EXPECT_EQ(input.getType(), "InputManager");
    EXPECT_TRUE(input.isValid("ks-keyboard"));
    EXPECT_TRUE(input.isValid("ks-mouse"));
    EXPECT_FALSE(input.isValid("ks-step"));
    EXPECT_FALSE(input.isValid("ks-keyboard-network"));
    EXPECT_FALSE(input.isValid(""));
}

// With neither a display manager nor the headless setting, startUp() returns -1, logs the reason
// and leaves the manager not started.
TEST_F(InputManagerTest, NeedsTheDisplayManagerStartedFirst) {
    EXPECT_EQ(InputManager::getInstance().startUp(), -1);
    EXPECT_FALSE(InputManager::getInstance().isStarted());
    EXPECT_NE(env.readLog().find("InputManager::startUp(): Error starting InputManager. DisplayManager must be "
                                 "started first."),
              std::string::npos)
        << env.readLog();
}

TEST_F(InputManagerTest, HeadlessStartsWithoutWindowAndReadsNothing) {
    // The setting has to be loaded before startUp(), which would otherwise fail for want of a
    // display manager.
    ks::Config::getInstance().loadConfig("headless:true,");
    InputManager& input = InputManager::getInstance();
    // Headless needs no display manager.
    EXPECT_EQ(input.startUp(), 0);
    EXPECT_TRUE(input.isStarted());
    // Started after the input manager, the reverse of the order needed with a window, so that
    // getInput() runs beside a started display manager.
    ASSERT_EQ(ks::DisplayManager::getInstance().startUp(), 0);
    for (int step = 0; step < 3; step++)
        input.getInput();
    input.shutDown();
    EXPECT_FALSE(input.isStarted());

    const std::string log = env.readLog();
    EXPECT_NE(log.find("InputManager::startUp(): not doing input since in headless mode."), std::string::npos);
    EXPECT_NE(log.find("InputManager::startUp(): successfully started."), std::string::npos);
    EXPECT_NE(log.find("InputManager::shutDown(): successfully stopped."), std::string::npos);
    // Neither text may appear: getInput() must not get as far as complaining about a missing
    // window, and start and stop must leave key repeat alone. "Keyboard repeat" is the common
    // beginning of the messages for turning it off and on, so one search covers both.
    EXPECT_EQ(log.find("null window"), std::string::npos) << log;
    EXPECT_EQ(log.find("Keyboard repeat"), std::string::npos) << log;
}

} // namespace
