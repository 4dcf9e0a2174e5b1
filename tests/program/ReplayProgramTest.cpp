// Replays as a player and a maintainer use them: the golden replays of a
// lost game and of the boss's fall verify headless; a replay whose game no
// longer comes out the same is caught with its first differing step; files
// that are no replay are refused with one line and status 2.
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

const char* const RE_RECORD_HINT = "If the game's rules changed on purpose, record the golden replays again with "
                                   "scripts/record-golden-replays.sh and commit them with the change.";

std::filesystem::path golden(const std::string& name) {
    return kstest::sourceDir() / "tests/program/fixtures/replays" / (name + ".replay");
}

class ReplayProgramTest : public ::testing::Test {
protected:
    kstest::ToolRun verify(const std::filesystem::path& file) const {
        return kstest::runTool("kestrune-game", {"--verify", file.string()}, kstest::sourceDir() / "data");
    }
    // A copy of the golden replay with one line replaced.
    std::filesystem::path edited(const std::string& name, const std::string& from, const std::string& to) const {
        std::string text = kstest::readFile(golden(name));
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        EXPECT_FALSE(from.empty());
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        const std::filesystem::path file = env.dir() / (name + ".replay");
        kstest::writeFile(file, text);
        return file;
    }

    // The game runs with settings of its own, as it does from its folder,
    // so that nothing but the verdict reaches the terminal.
    ReplayProgramTest() { env.writeConfig("frame_time:33,"); }

    kstest::TestEnvironment env;
};

TEST_F(ReplayProgramTest, TheGoldenReplaysComeOutAsRecorded) {
    for (const char* name : {"lost-game", "boss-fall"}) {
        const kstest::ToolRun run = verify(golden(name));
        EXPECT_EQ(run.status, 0) << name << ": " << run.output << run.errors << RE_RECORD_HINT;
        EXPECT_TRUE(std::regex_search(run.output, std::regex("verified: [0-9]+ steps, 3 facts as recorded")))
            << run.output;
    }
}

TEST_F(ReplayProgramTest, ARecordingWithNoKeysNotedPlaysWithTheGamesOwnWhateverTheSettingsAndOptionsSay) {
    env.writeConfig("frame_time:33,\naction_fire:V,\n");
    kstest::writeFile(env.dir() / "options.txt", "music_volume:100,\nsound_volume:100,\nmute:false,\naction_bomb:Z,\n");
    const kstest::ToolRun run = verify(golden("lost-game"));
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
}

TEST_F(ReplayProgramTest, AGameThatComesOutOtherwiseFailsAtItsFirstDifferingStep) {
    const std::string text = kstest::readFile(golden("lost-game"));
    std::smatch score;
    ASSERT_TRUE(std::regex_search(text, score, std::regex("f ([0-9]+) score ([0-9]+)")));
    const std::string step = score[1];

    // A recorded fact the game no longer reaches.
    kstest::ToolRun run = verify(edited("lost-game", score[0], "f " + step + " score 999999"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(kstest::contains(run.output, "differs at step " + step + ": recorded score 999999")) << run.output;

    // Fire let go for a second half-way through the game: volleys fewer, and
    // the world at the end is another.
    std::string held;
    for (int s = std::stoi(step) / 2, end = s + 30; s < end; ++s)
        held += "k " + std::to_string(s) + " 2 61\n";
    run = verify(edited("lost-game", held, ""));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(kstest::contains(run.output, "differs at step")) << run.output;
}

TEST_F(ReplayProgramTest, FilesThatAreNoReplayGetOneLineAndStatusTwo) {
    const std::string good = kstest::readFile(golden("lost-game"));
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"truncated", good.substr(0, good.size() / 2), "the file is truncated (it has no \"end\" line)"},
        {"foreign", "[Desktop Entry]\nName=Kestrune\n", "not a replay file"},
        {"newer", std::regex_replace(good, std::regex("format 1"), "format 7"),
         "format 7 is newer than this program reads (1)"},
        {"corrupt",
         std::regex_replace(good, std::regex("\nk ([0-9]+) 0 "), "\nk $1 zero ",
                            std::regex_constants::format_first_only),
         "not a keyboard, mouse, focus, close or fact item"},
        {"blank line", std::regex_replace(good, std::regex("\nk "), "\n\nk ", std::regex_constants::format_first_only),
         "expected an item of a step from"},
        {"out of order", std::regex_replace(good, std::regex("steps [0-9]+"), "steps 3"),
         "expected an item of a step from"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = env.dir() / (std::string(c.name) + ".replay");
        kstest::writeFile(file, c.text);
        const kstest::ToolRun run = verify(file);
        EXPECT_EQ(run.status, 2) << c.name << ": " << run.errors;
        EXPECT_EQ(run.output, "") << c.name;
        EXPECT_EQ(run.errors.rfind("replay '" + file.string() + "': ", 0), 0u) << c.name << ": " << run.errors;
        EXPECT_TRUE(kstest::contains(run.errors, c.reason)) << c.name;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.name << ": " << run.errors;
    }
    const kstest::ToolRun missing = verify(env.dir() / "no-such.replay");
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(kstest::contains(missing.errors, "cannot open the file"));
}

} // namespace
