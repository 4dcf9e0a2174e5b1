// The input manager tells its objects when the window loses or gets the
// keyboard focus, whether another window takes it or an X client says so.
#include "engine/core/Config.h"
#include "engine/io/EventFocus.h"
#include "engine/io/InputManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/Object.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Notes every event it receives: "focus in", "focus out" or the type.
class FocusRecorder : public ks::Object {
public:
    FocusRecorder() {
        registerInterest(ks::FOCUS_EVENT);
        registerInterest(ks::KEYBOARD_EVENT);
    }

    int eventHandler(const ks::Event* p_event) override {
        if (const auto* p_focus = dynamic_cast<const ks::EventFocus*>(p_event))
            events.push_back(p_focus->hasFocus() ? "focus in" : "focus out");
        else
            events.push_back(p_event->getType());
        return 1;
    }

    Events events;
};

class FocusEventWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::startLog(10);
        ks::Config::getInstance().loadConfig("font_file:" + kstest::fontFile() + ",");
        ASSERT_EQ(ks::DisplayManager::getInstance().startUp(), 0);
        ASSERT_EQ(m_input.startUp(), 0);
        m_window = ks::DisplayManager::getInstance().getWindow();
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(kstest::waitUntil([&] { return m_window->hasFocus(); })) << "the window never got the focus";
        m_input.getInput(); // the window's appearance
        m_recorder = std::make_unique<FocusRecorder>();
    }

    void TearDown() override {
        m_recorder.reset();
        m_input.shutDown();
        ks::DisplayManager::getInstance().shutDown();
    }

    // The events of the steps until one arrives, and of a few more steps
    // for any that follow it; none when nothing arrives within a while.
    Events nextEvents() {
        m_recorder->events.clear();
        if (kstest::waitUntil([&] {
                m_input.getInput();
                return !m_recorder->events.empty();
            }))
            kstest::waitUntil(
                [&] {
                    m_input.getInput();
                    return false;
                },
                std::chrono::milliseconds(200));
        return m_recorder->events;
    }

    kstest::TestEnvironment m_env;
    ks::InputManager& m_input = ks::InputManager::getInstance();
    sf::RenderWindow* m_window = nullptr;
    std::unique_ptr<FocusRecorder> m_recorder;
};

TEST_F(FocusEventWindowTest, AnotherWindowTakingTheFocusAndGivingItBackIsReported) {
    EXPECT_TRUE(m_input.isValid(ks::FOCUS_EVENT));
    {
        kstest::FocusThief thief;
        ASSERT_TRUE(thief.hasFocus());
        EXPECT_EQ(nextEvents(), Events{"focus out"});
    }
    // The focus falls back to the desktop, which may pass it by the window
    // on its way (in, then out again), before the window takes it.
    ASSERT_TRUE(kstest::xdotool("windowfocus --sync " + std::to_string(m_window->getSystemHandle())));
    const Events back = nextEvents();
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.back(), "focus in");
    EXPECT_NE(m_env.readLog().find("InputManager::getInput(): Window lost the focus."), std::string::npos);
    EXPECT_NE(m_env.readLog().find("InputManager::getInput(): Window gained the focus."), std::string::npos);
}

TEST_F(FocusEventWindowTest, AFocusChangeSentByAnXClientIsReportedWhereItEndsUp) {
    const unsigned long handle = m_window->getSystemHandle();
    kstest::sendFocusChange(handle, false);
    EXPECT_EQ(nextEvents(), Events{"focus out"});
    kstest::sendFocusChange(handle, true);
    EXPECT_EQ(nextEvents(), Events{"focus in"});

    // Lost and back again before the next step: nothing to tell.
    kstest::sendFocusChange(handle, false);
    kstest::sendFocusChange(handle, true);
    EXPECT_EQ(nextEvents(), Events{});
}

} // namespace
