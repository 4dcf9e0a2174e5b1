#include "engine/app/FramePacer.h"
#include "engine/core/LogManager.h"
#include "tests/support/ScriptedTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs steps on a made-up clock; each step does some work and may oversleep.
class FramePacerTest : public ::testing::Test {
protected:
    FramePacerTest() { m_pacer.setTimer(&m_timer); }

    // One step: returns what the log (standard error here) got.
    std::string step(int frame_time, int step_count, int work_ms, int oversleep_us = 0) {
        m_pacer.beginStep();
        m_timer.work(work_ms);
        m_timer.next_oversleep_us = oversleep_us;
        testing::internal::CaptureStderr();
        m_pacer.finishStep(frame_time, step_count);
        return testing::internal::GetCapturedStderr();
    }

    kstest::ScriptedTimer m_timer;
    ks::FramePacer m_pacer;
};

TEST_F(FramePacerTest, SleepsTheRestOfTheFrame) {
    EXPECT_EQ(step(33, 0, 10), "");
    EXPECT_EQ(m_timer.sleeps, std::vector<int>{23});
    EXPECT_EQ(m_pacer.getAdjust(), 0);
}

TEST_F(FramePacerTest, OversleepShortensTheNextSleep) {
    step(33, 0, 10, 1000); // the 23 ms sleep took 24 ms
    EXPECT_EQ(m_pacer.getAdjust(), 1000);
    step(33, 1, 10);
    step(33, 2, 10);
    EXPECT_EQ(m_timer.sleeps, (std::vector<int>{23, 22, 23}));
    // Part of a millisecond is carried in microseconds and truncated on sleep.
    step(33, 3, 10, 400);
    step(33, 4, 10);
    EXPECT_EQ(m_timer.sleeps.back(), 22);
}

TEST_F(FramePacerTest, OverrunWarnsExceptInTheFirstStep) {
    struct Case {
        int frame_time;
        int step_count;
        int work_ms;
        std::string warning;
    };
    const Case cases[] = {
        {33, 1, 40, "GameManager::run(): Can't keep up! frame_time 33 ms, split 40 ms\n"},
        {33, 5, 33, "GameManager::run(): Can't keep up! frame_time 33 ms, split 33 ms\n"},
        {10, 2, 25, "GameManager::run(): Can't keep up! frame_time 10 ms, split 25 ms\n"},
        {33, 0, 40, ""},
        {33, 1, 32, ""},
    };
    for (const Case& c : cases) {
        const std::string log = step(c.frame_time, c.step_count, c.work_ms);
        if (c.warning.empty())
            EXPECT_EQ(log, "");
        else
            EXPECT_EQ(log.substr(log.find("GameManager")), c.warning);
    }
    EXPECT_EQ(m_timer.sleeps, std::vector<int>{1}); // only the 32 ms step slept
}

TEST_F(FramePacerTest, OverrunRightAfterOversleepOnlyClearsTheAdjustment) {
    step(33, 0, 10, 2000);
    EXPECT_EQ(step(33, 1, 50), "");
    EXPECT_EQ(m_pacer.getAdjust(), 0);
    EXPECT_NE(step(33, 2, 50), "");
}

TEST_F(FramePacerTest, FrameTimeZeroNeverSleepsNorWarns) {
    for (int step_count = 0; step_count < 4; ++step_count)
        EXPECT_EQ(step(0, step_count, step_count * 5), "");
    EXPECT_TRUE(m_timer.sleeps.empty());
}

TEST_F(FramePacerTest, LongFrameTimesDoNotOverflow) {
    // 5,000,000 ms is 5e9 microseconds, beyond 32 bits.
    step(5000000, 1, 10);
    EXPECT_EQ(m_timer.sleeps, std::vector<int>{4999990});
}

TEST_F(FramePacerTest, PathBudgetIsMostOfWhatIsLeft) {
    struct Case {
        int frame_time;
        int work_ms;
        int budget;
    };
    const Case cases[] = {
        {33, 10, 21}, // 23 ms left, 95 % is 21.85
        {33, 0, 31},
        {33, 40, -6}, // over by 7 ms: 95 % of -7 is -6.65, truncated toward zero
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        m_pacer.beginStep();
        m_timer.work(c.work_ms);
        EXPECT_EQ(m_pacer.pathBudget(c.frame_time), c.budget);
    }
    step(33, 0, 10, 3000); // an oversleep also comes off the budget
    m_pacer.beginStep();
    m_timer.work(10);
    EXPECT_EQ(m_pacer.pathBudget(33), 19); // (33 - 10 - 3) * 0.95
}

} // namespace
