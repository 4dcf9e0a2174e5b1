// The sprite checker as an artist runs it: files on the command line, the
// reader's messages and a verdict per file on standard output, and an exit
// status that tells whether every file is a valid sprite.
#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using kstest::ToolRun;

ToolRun runChecker(const std::vector<std::string>& arguments) { return kstest::runTool("ks-sprite-check", arguments); }

std::string spriteFixture(const std::string& name) {
    return (kstest::sourceDir() / "tests/presentation/fixtures/sprites" / (name + ".txt")).string();
}

TEST(SpriteCheckTool, PassesEverySpriteOfTheGame) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kstest::sourceDir() / "data/sprites"))
        files.push_back(entry.path().string());
    ASSERT_FALSE(files.empty());

    const ToolRun run = runChecker(files);

    EXPECT_EQ(run.status, 0) << run.output;
    for (const std::string& file : files)
        EXPECT_NE(run.output.find("OK   " + file + ": "), std::string::npos) << file << "\n" << run.output;
}

TEST(SpriteCheckTool, ReportsTheReadersMessagesAndFailsOnABadFile) {
    const std::string bad = spriteFixture("blank-after-header");
    const std::string good = spriteFixture("transparency");

    const ToolRun run = runChecker({bad, good});

    EXPECT_EQ(run.status, 1);
    // The messages are log lines, with their time and step prefixes; each
    // file's messages come before its verdict.
    EXPECT_TRUE(kstest::logHasInOrder(run.output, {"RM::loadSprite(): Opened file '" + bad + "'.",
                                                   "readData(): Error line 6! Expected '<BODY>', have ''.",
                                                   "RM::loadSprite(): Opened file '" + good + "'.",
                                                   "RM::loadSprite(): Warning! No 'color' in header."}));
    const std::size_t bad_verdict = run.output.find("FAIL " + bad + "\n");
    const std::size_t good_verdict = run.output.find("OK   " + good + ": 1 frame(s) of 2 x 1\n");
    ASSERT_NE(bad_verdict, std::string::npos) << run.output;
    ASSERT_NE(good_verdict, std::string::npos) << run.output;
    EXPECT_LT(run.output.find("Error line 6"), bad_verdict);
    EXPECT_LT(bad_verdict, run.output.find("Opened file '" + good));
}

// A UTF-8 sprite with a colour layer passes and shows its rows as they are;
// a wide character and a malformed byte fail, each naming its line.
TEST(SpriteCheckTool, AcceptsUtf8AndNamesTheLinesOfUnfitCharacters) {
    const std::string box = spriteFixture("utf8-box");
    const std::string wide = spriteFixture("wide-character");
    const std::string malformed = spriteFixture("malformed-utf8");

    const ToolRun run = runChecker({"-v", box, wide, malformed});

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Frame 1:\n\t┌──┐\n\t│♥é│\n\t└█░┘\nOK   " + box + ": 1 frame(s) of 4 x 3\n"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(kstest::logHasInOrder(
        run.output, {"\tError! Line 7: U+6F22 at column 2 takes two columns; a cell holds one character of one column.",
                     "\tError! Line 7: Malformed UTF-8 at byte 2."}));
    EXPECT_NE(run.output.find("FAIL " + wide + "\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("FAIL " + malformed + "\n"), std::string::npos) << run.output;
}

TEST(SpriteCheckTool, ShowsTheFramesWhenAsked) {
    const ToolRun run = runChecker({"-v", spriteFixture("colon-separator")});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Frame 1:\n\ta\nFrame 2:\n\tb\nFrame 3:\n\tc\nFrame 4:\n\td\n"), std::string::npos)
        << run.output;
}

TEST(SpriteCheckTool, MissingFileFailsAndNoFileIsAUsageError) {
    const std::string missing = spriteFixture("no-such-sprite");
    const ToolRun run = runChecker({missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(kstest::logHasInOrder(run.output, {"RM::loadSprite(): Error! Cannot open file '" + missing + "'."}));

    EXPECT_EQ(runChecker({}).status, 2);
}

} // namespace
