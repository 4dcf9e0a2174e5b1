// The bullet storm as a developer runs it: headless, from the game's data
// folder, with a small storm and a short timing, so that nothing here
// depends on how fast the machine is; only the report's lines and the
// storm's size are checked.
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int BULLETS = 300;
constexpr int STEPS = 40;
// The storm tops up one ring of 25 at a time, so between the asked size
// and a ring and a few leavers below it.
constexpr int LEAST_HELD = BULLETS * 4 / 5;

// The numbers a line of the report carries, or none when no line of the
// output matches the pattern.
std::smatch reportLine(const std::string& output, const std::string& pattern) {
    std::smatch match;
    std::regex_search(output, match, std::regex("(^|\n)" + pattern + "\n"));
    return match;
}

double number(const std::smatch& match, int index) { return std::atof(match[index + 1].str().c_str()); }

class BulletStormTool : public testing::Test {
protected:
    // The tool writes its headless configuration into the temporary folder:
    // the test's own.
    BulletStormTool() { setenv("TMPDIR", m_env.dir().c_str(), 1); }

    kstest::TestEnvironment m_env;
};

TEST_F(BulletStormTool, HoldsAboutTheAskedBulletsAndReportsThePacing) {
    const kstest::ToolRun run =
        kstest::runTool("ks-bullet-storm", {"--headless", std::to_string(BULLETS), std::to_string(STEPS)},
                        kstest::sourceDir() / "data");
    const std::string& out = run.output;

    const std::smatch header = reportLine(out, "headless, a storm of " + std::to_string(BULLETS) +
                                                   " bullets in rings, built up in (\\d+) steps");
    ASSERT_FALSE(header.empty()) << out << run.errors;
    EXPECT_LT(number(header, 1), 100) << "the storm never reached its size";

    const std::string range = "min (\\d+), mean ([0-9.]+), max (\\d+)";
    const std::smatch bullets =
        reportLine(out, "bullets moved per step: " + range + " \\(" + std::to_string(BULLETS) + " asked\\)");
    ASSERT_FALSE(bullets.empty()) << out;
    EXPECT_GE(number(bullets, 1), LEAST_HELD) << out;
    EXPECT_GE(number(bullets, 2), BULLETS * 0.9) << out;
    EXPECT_LE(number(bullets, 3), BULLETS) << out;
    // Every bullet is an object of the world, beside the storm and the timer.
    const std::smatch objects = reportLine(out, "objects in the world: " + range);
    ASSERT_FALSE(objects.empty()) << out;
    EXPECT_GE(number(objects, 1), number(bullets, 1) + 2) << out;
    EXPECT_GE(number(objects, 3), number(bullets, 3) + 2) << out;

    EXPECT_FALSE(reportLine(out, "steps: " + std::to_string(STEPS) + " at a frame time of 33 ms").empty()) << out;
    EXPECT_FALSE(reportLine(out, "mean period: [0-9.]+ ms \\(standard deviation [0-9.]+ ms\\)").empty()) << out;
    EXPECT_FALSE(
        reportLine(out, "periods: min [0-9.]+, 1% [0-9.]+, median [0-9.]+, 99% [0-9.]+, max [0-9.]+ ms").empty())
        << out;
    EXPECT_FALSE(reportLine(out, "within 2 ms of the frame time: [0-9.]+ % of the steps").empty()) << out;
    EXPECT_FALSE(reportLine(out, "processor time: [0-9.]+ % of one core").empty()) << out;
    // The processor time is shown but is no goal; the status follows the two goals.
    const std::smatch goals = reportLine(out, "goals: mean (met|MISSED), steady steps (met|MISSED)");
    ASSERT_FALSE(goals.empty()) << out;
    EXPECT_EQ(run.status, goals[2] == "met" && goals[3] == "met" ? 0 : 1) << out;
}

TEST_F(BulletStormTool, RefusesBadArgumentsAndAFolderWithoutTheGamesSprites) {
    const std::vector<std::vector<std::string>> bad_arguments = {
        {"--window"}, {"0"}, {"--headless", "10", "20", "30"}, {"many"}};
    for (const std::vector<std::string>& arguments : bad_arguments) {
        const kstest::ToolRun run = kstest::runTool("ks-bullet-storm", arguments, m_env.dir());
        EXPECT_EQ(run.status, 2) << arguments.front();
        EXPECT_NE(run.errors.find("usage: ks-bullet-storm [--headless] [bullets] [steps]"), std::string::npos)
            << run.errors;
    }

    const kstest::ToolRun run = kstest::runTool("ks-bullet-storm", {"--headless", "50", "10"}, m_env.dir());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("the sprite 'SimpleBullet' did not load; run the tool from the game's data folder"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.output, "");
}

} // namespace
