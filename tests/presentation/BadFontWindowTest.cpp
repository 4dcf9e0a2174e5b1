// The real program started with a display but without a usable font: the
// font file is missing, or is not a font at all. Either way the display
// cannot start, the program says why in its log, closes its window and exits
// with status 1.
#include "tests/support/GameProcess.h"
#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class BadFontTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadFontTest, ProgramExitsWithOneAndTheReasonInTheLog) {
    kstest::TestEnvironment env;
    const std::filesystem::path folder = env.dir() / "run";
    std::filesystem::create_directories(folder);
    const std::string font_bytes = GetParam();
    if (!font_bytes.empty())
        kstest::writeFile(folder / "ks-font.ttf", font_bytes);

    kstest::GameProcess game(kstest::binaryDir() / "kestrune-game", folder, {});
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(20)), std::optional<int>(1)) << env.readLog();

    EXPECT_TRUE(
        kstest::logHasInOrder(env.readLog(), {"DisplayManager::startUp(): Unable to load font from file 'ks-font.ttf'.",
                                              "Error starting display manager!", "Error starting game manager!",
                                              "** Game engine stopped **"}));
    EXPECT_TRUE(kstest::findWindows("Kestrune").empty());
}

// An empty text stands for no file at all.
INSTANTIATE_TEST_SUITE_P(MissingOrCorrupt, BadFontTest,
                         ::testing::Values("", "\x7f\x01 this is not a TrueType font \xff\xfe"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).empty() ? "Missing" : "Corrupt";
                         });

} // namespace
