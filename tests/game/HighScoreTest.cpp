// The high-score table, its file and its place in the game: order and ties,
// only the ten best, dates, the file's text, and what happens to the file
// when it is corrupt, cannot be written, or a save was cut short.
#include "engine/core/LogManager.h"
#include "game/GameStart.h"
#include "game/HighScoreBoard.h"
#include "tests/game/GameTest.h"
#include "tests/support/LogMessages.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

using shooter::GameStart;
using shooter::HighScoreBoard;
using shooter::HighScoreFile;
using shooter::HighScoreTable;
using shooter::Player;

namespace {

namespace fs = std::filesystem;
using Entry = HighScoreTable::Entry;

// The files in the folder whose names start with the prefix.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    // The folder's order is unspecified, so callers must not rely on which match comes first.
    std::vector<fs::path> found;
    // Searching backwards from position 0 can match only at the very start of the name, which
    // makes this a prefix test.
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(item.path());
    return found;
}

// Entering gives the zero-based place in the table, or -1 if the score did not get in.
TEST(HighScoreTableTest, KeepsTheTenBestInOrderWithTiesInTheOrderTheyCame) {
    HighScoreTable table;
    EXPECT_EQ(table.enter(500, "2026-01-01"), 0);
    EXPECT_EQ(table.enter(900, "2026-01-02"), 0);
    // The table is then 900, 500, 500, so the newer 500 stands at index 2.
    EXPECT_EQ(table.enter(500, "2026-01-03"), 2) << "an equal score goes below the older one";
    EXPECT_EQ(table.enter(-25, "2026-01-04"), 3) << "a table with room takes any score";
    EXPECT_EQ(table.entries(),
              (std::vector<Entry>{{900, "2026-01-02"}, {500, "2026-01-01"}, {500, "2026-01-03"}, {-25, "2026-01-04"}}));

    // Four entries are in, so this adds six, 100 to 600, and leaves -25 in the last place.
    for (int score = 100; table.entries().size() < 10; score += 100)
        table.enter(score, "2026-02-01");
    ASSERT_EQ(table.entries().back(), (Entry{-25, "2026-01-04"}));
    // Full: a score below the last, or equal to it, stays out; a better one
    // pushes the last out.
    EXPECT_EQ(table.enter(-30, "2026-03-01"), -1);
    EXPECT_EQ(table.enter(-25, "2026-03-02"), -1);
    // 1000 beats 900 and takes place 0; -25 drops out, which leaves the 100 from the loop as the
    // last entry.
    EXPECT_EQ(table.enter(1000, "2026-03-03"), 0);
    EXPECT_EQ(table.entries().size(), 10u);
    EXPECT_EQ(table.entries().front(), (Entry{1000, "2026-03-03"}));
    EXPECT_EQ(table.entries().back(), (Entry{100, "2026-02-01"}));
}

// The text is the heading line, then one line per entry, best first, with equal scores in the
// order they were entered. 2024-02-29 is a real date, since 2024 is a leap year.
TEST(HighScoreTableTest, TextRoundTripsAndIsReadInAnyOrder) {
    HighScoreTable table;
    table.enter(700, "2026-12-15");
    table.enter(-50, "2024-02-29");
    table.enter(700, "2026-12-16");
    EXPECT_EQ(table.toText(), "kestrune high scores 1\n700 2026-12-15\n700 2026-12-16\n-50 2024-02-29\n");

    HighScoreTable read;
    std::string error;
    // A result of 0 means that the text was accepted; the error text is printed only to explain a
    // failure.
    ASSERT_EQ(read.parse(table.toText(), error), 0) << error;
    EXPECT_EQ(read.entries(), table.entries());

    // Edited by hand: out of order and without the last line end.
    ASSERT_EQ(read.parse("kestrune high scores 1\n5 2026-01-01\n9 2026-01-02\n5 2026-01-03", error), 0) << error;
    // Parsing sorts the lines itself and keeps equal scores in the order of the file: 5, 9, 5
    // becomes 9, 5, 5. It also replaces what the table held before.
    EXPECT_EQ(read.entries(), (std::vector<Entry>{{9, "2026-01-02"}, {5, "2026-01-01"}, {5, "2026-01-03"}}));
    // The heading alone is a valid, empty table, and reading it clears the three entries from
    // before.
    ASSERT_EQ(read.parse("kestrune high scores 1\n", error), 0);
    EXPECT_TRUE(read.isEmpty());
}

TEST(HighScoreTableTest, RefusesTextThatIsNotATable) {
    const std::string magic = "kestrune high scores 1\n";
    // Each of the eleven lines is valid by itself; only their number, one more than a table holds,
    // makes the text wrong.
    std::string eleven = magic;
    for (int i = 0; i < 11; ++i)
        eleven += "100 2026-01-01\n";
    // Most cases break one rule each: the heading, a missing or malformed field, a date that does
    // not exist (2025 is no leap year), stray spaces, a number too large for a 32-bit int, a blank
    // line or a carriage return. The last literal is split because E is a hexadecimal digit and
    // would otherwise be read as part of \x7f; its length is 7 bytes.
    const std::string bad[] = {
        "",
        "100 2026-01-01\n",
        "kestrune high scores 2\n100 2026-01-01\n",
        magic + "100\n",
        magic + "abc 2026-01-01\n",
        magic + "100 2026-13-01\n",
        magic + "100 2025-02-29\n",
        magic + "100 26-01-01\n",
        magic + "100 2026-01-01 extra\n",
        magic + " 100 2026-01-01\n",
        magic + "99999999999 2026-01-01\n",
        magic + "100 2026-01-01\n\n200 2026-01-02\n",
        magic + "100 2026-01-01\r\n",
        eleven,
        std::string("\x7f"
                    "ELF\x02\x01\x01",
                    7),
    };
    for (const std::string& text : bad) {
        HighScoreTable table;
        // The table starts with an entry so that a refused text can be seen to change nothing:
        // parsing either replaces the whole table or leaves it as it was.
        table.enter(42, "2026-06-06");
        std::string error;
        EXPECT_EQ(table.parse(text, error), -1) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(table.entries(), (std::vector<Entry>{{42, "2026-06-06"}})) << "changed by: " << text;
    }
}

TEST(HighScorePathTest, NamesTheFileFromTheEnvironmentAndTestsUseTheirOwn) {
    kstest::TestEnvironment env;
    // Every test keeps its scores in its own folder, never in the user's.
    EXPECT_EQ(HighScoreFile::defaultPath(), env.scoresPath());
    EXPECT_EQ(fs::path(env.scoresPath()).parent_path(), env.dir());

    // A null pointer stands for a variable that is not set, which differs from one set to an empty
    // text.
    struct Case {
        const char* scores;
        const char* data_home;
        const char* home;
        std::string expected;
    };
    // The order of choice is KESTRUNE_SCORES, then XDG_DATA_HOME, then HOME. An empty
    // KESTRUNE_SCORES counts as unset, and a relative XDG_DATA_HOME is passed over. With none of
    // them the path is empty.
    const Case cases[] = {
        {"/elsewhere/mine.txt", "/data", "/home/me", "/elsewhere/mine.txt"},
        {nullptr, "/data", "/home/me", "/data/kestrune/scores.txt"},
        {"", "/data", "/home/me", "/data/kestrune/scores.txt"},
        {nullptr, "relative/data", "/home/me", "/home/me/.local/share/kestrune/scores.txt"},
        {nullptr, nullptr, "/home/me", "/home/me/.local/share/kestrune/scores.txt"},
        {nullptr, nullptr, nullptr, ""},
    };
    const auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    // Every case sets or clears all three variables, so nothing is left over from the case before
    // it or from the user's own environment.
    for (const Case& c : cases) {
        set("KESTRUNE_SCORES", c.scores);
        set("XDG_DATA_HOME", c.data_home);
        set("HOME", c.home);
        EXPECT_EQ(HighScoreFile::defaultPath(), c.expected);
    }
}

class HighScoreFileTest : public ::testing::Test {
protected:
    // No game driver runs in these tests, so the log they read back is opened and closed here.
    void SetUp() override { kstest::startLog(2); }
    void TearDown() override { ks::LogManager::getInstance().shutDown(); }

    // Entries go in through enter, as in play, so the table is sorted whatever the order of the
    // list; that order matters only for ties.
    static HighScoreTable tableOf(std::initializer_list<Entry> entries) {
        HighScoreTable table;
        for (const Entry& entry : entries)
            table.enter(entry.score, entry.date);
        return table;
    }

    kstest::TestEnvironment env;
};

TEST_F(HighScoreFileTest, SavesAndLoadsInFoldersItMakes) {
    // Neither of the two folders exists yet; the first save has to make both.
    const std::string path = (env.dir() / "deep" / "er" / "scores.txt").string();
    HighScoreFile file(path);
    HighScoreTable none;
    EXPECT_EQ(file.load(none), 0) << "no file yet is an empty table";
    EXPECT_TRUE(none.isEmpty());

    const HighScoreTable table = tableOf({{300, "2026-12-15"}, {200, "2026-12-14"}});
    ASSERT_EQ(file.save(table), 0) << env.readLog();
    EXPECT_EQ(kstest::readFile(path), table.toText());
    // A save writes to a temporary file and renames it, so after a success nothing may be left
    // under that name.
    EXPECT_FALSE(fs::exists(file.temporaryPath()));

    HighScoreTable loaded;
    // A new HighScoreFile reads the table back, so the result comes from the disk and not from
    // anything the first object remembers.
    EXPECT_EQ(HighScoreFile(path).load(loaded), 0);
    EXPECT_EQ(loaded.entries(), table.entries());
}

TEST_F(HighScoreFileTest, ACorruptFileIsLoggedAndKeptAsideNeverOverwritten) {
    const std::string path = env.scoresPath();
    const std::string garbage = "kestrune high scores 1\n300 2026-12-15\n2@0 2026-12-\n";
    kstest::writeFile(path, garbage);

    HighScoreFile file(path);
    HighScoreTable table;
    EXPECT_EQ(file.load(table), -1);
    EXPECT_TRUE(table.isEmpty());
    const std::vector<fs::path> aside = filesStartingWith(env.dir(), "scores.txt.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(kstest::readFile(aside[0]), garbage);
    // The corrupt file was moved, not copied, which leaves its path free for the next save.
    EXPECT_FALSE(fs::exists(path));
    const std::string log = env.readLog();
    EXPECT_TRUE(kstest::contains(log, "HighScoreFile::load(): Error! '" + path + "' is not a score table (line 3"));
    EXPECT_TRUE(kstest::contains(log, "it is kept as '" + aside[0].string() + "' and the table starts empty."));

    // Play goes on: the next save makes a new file, the old one stays aside,
    // and a second corrupt file gets a name of its own.
    table.enter(100, "2026-12-15");
    // The failed load does not stop this object from saving, because the corrupt file could be
    // moved aside.
    ASSERT_EQ(file.save(table), 0);
    EXPECT_EQ(kstest::readFile(path), table.toText());
    // Far longer than any table, so not even read whole.
    kstest::writeFile(path, std::string(HighScoreTable::MAGIC) + "\n" + std::string(5000, '9'));
    EXPECT_EQ(HighScoreFile(path).load(table), -1);
    EXPECT_TRUE(kstest::contains(env.readLog(), "(it cannot be read or is too long)"));
    const std::vector<fs::path> both = filesStartingWith(env.dir(), "scores.txt.corrupt-");
    ASSERT_EQ(both.size(), 2u);
    // The path found earlier is used again, since the listing may give the two files in either
    // order.
    EXPECT_EQ(kstest::readFile(aside[0]), garbage);
}

TEST_F(HighScoreFileTest, WhatCannotBeMovedAsideIsLeftAloneAndNeverWritten) {
    // A corrupt file whose name is too long to take the suffix, and a folder
    // where the file should be.
    const fs::path long_name = env.dir() / std::string(240, 's');
    kstest::writeFile(long_name, "garbage");
    const fs::path folder = env.dir() / "scores-folder";
    fs::create_directory(folder);
    kstest::writeFile(folder / "inside.txt", "keep me");

    for (const fs::path& path : {long_name, folder}) {
        HighScoreFile file(path.string());
        HighScoreTable table;
        EXPECT_EQ(file.load(table), -1) << path;
        // A load that fails without moving the obstacle aside turns saving off for this object, so
        // that the save below cannot replace what is there.
        EXPECT_FALSE(file.isWritable()) << path;
        table.enter(100, "2026-12-15");
        EXPECT_EQ(file.save(table), -1) << path;
    }
    EXPECT_EQ(kstest::readFile(long_name), "garbage");
    EXPECT_EQ(kstest::readFile(folder / "inside.txt"), "keep me");
    // The dot after the name leaves out the file itself, so any match would be something made from
    // it.
    EXPECT_TRUE(filesStartingWith(env.dir(), long_name.filename().string() + ".").empty());
    const std::string log = env.readLog();
    EXPECT_TRUE(kstest::contains(log, "' is not a score table (the first line is not \"kestrune high scores 1\") and "
                                      "cannot be moved aside (File name too long); it is left as it is"));
    EXPECT_TRUE(kstest::contains(log, "HighScoreFile::load(): Error! '" + folder.string() + "' is not a file"));
    // The save only warns here, as the load has already reported the error.
    EXPECT_TRUE(kstest::contains(log, "HighScoreFile::save(): Warning! Scores are not kept this time"));
}

TEST_F(HighScoreFileTest, AnUnwritableFolderIsLogged) {
    // A file where the folder should be: no one, not even root, can make
    // the folder or write in it.
    kstest::writeFile(env.dir() / "blocker", "a file, not a folder");
    const std::string path = (env.dir() / "blocker" / "scores.txt").string();
    HighScoreFile file(path);
    HighScoreTable table;
    // A path that leads through a plain file counts as no file yet, so the load succeeds with an
    // empty table and the trouble shows only in the save.
    EXPECT_EQ(file.load(table), 0);
    table.enter(100, "2026-12-15");
    EXPECT_EQ(file.save(table), -1);
    EXPECT_TRUE(kstest::contains(env.readLog(), "HighScoreFile::save(): Error! Cannot make the folder for '" + path +
                                                    "': Not a directory."));
    EXPECT_EQ(kstest::readFile(env.dir() / "blocker"), "a file, not a folder");
}

TEST_F(HighScoreFileTest, ASaveCutShortLeavesTheOldTableWholeAndTheNextSaveWorks) {
    const std::string path = env.scoresPath();
    HighScoreFile file(path);
    const HighScoreTable old_table = tableOf({{500, "2026-12-01"}});
    ASSERT_EQ(file.save(old_table), 0);

    // The program died after writing part of the new table to the
    // temporary file, before the rename.
    const HighScoreTable new_table = tableOf({{900, "2026-12-15"}, {500, "2026-12-01"}});
    // The heading with its line end takes 23 characters, so 30 end in the middle of the first
    // entry, at "900 202".
    kstest::writeFile(file.temporaryPath(), new_table.toText().substr(0, 30));

    HighScoreTable after_crash;
    // Loading looks only at the real path; the unfinished temporary file plays no part.
    EXPECT_EQ(HighScoreFile(path).load(after_crash), 0);
    EXPECT_EQ(after_crash.entries(), old_table.entries());

    // The leftover temporary file must not get in the way: this save replaces it and renames it as
    // usual.
    ASSERT_EQ(file.save(new_table), 0);
    HighScoreTable after_save;
    EXPECT_EQ(HighScoreFile(path).load(after_save), 0);
    EXPECT_EQ(after_save.entries(), new_table.entries());
    EXPECT_FALSE(fs::exists(file.temporaryPath()));
    // A leftover from a save cut short is no error, so neither the loads nor the save may log one.
    EXPECT_EQ(kstest::countMessage(env.readLog(), "Error!"), 0) << env.readLog();
}

// The game enters its scores through the title screen's board.
class HighScoreGameTest : public GameTest {
protected:
    GameStart* title() const { return game->find<GameStart>("GameStart"); }

    // Plays a game to the given score and ends it with Q; back on the title.
    void playTo(int score) {
        Player* p_player = startGame();
        ASSERT_NE(p_player, nullptr);
        // Without foes nothing can hit the ship or change the score before Q ends the game.
        removeFoes();
        p_player->setScore(score);
        game->tap(ks::Key::Q);
        // The game-over screen takes 60 steps, so 70 reach the title with some to spare. An
        // assertion that fails in here leaves only this helper, not the test that called it.
        game->step(70);
        ASSERT_TRUE(title()->isActive());
    }
};

TEST_F(HighScoreGameTest, EveryEndedGameEntersItsScoreWithTodaysDate) {
    EXPECT_TRUE(title()->getHighScores().getTable().isEmpty());
    playTo(1200);
    playTo(-25);
    // The end by the last life: four hits.
    Player* p_player = startGame();
    removeFoes();
    p_player->setScore(3400);
    // The ship starts with three lives, and the hit after the last one ends the game. The steps
    // after each hit let its invulnerability run out, as the next hit would not count otherwise.
    for (int hit = 0; hit < 4; ++hit) {
        p_player->hit(false);
        game->step(Player::INVULNERABLE_STEPS + 1);
    }
    game->step(70);
    ASSERT_TRUE(title()->isActive());

    const std::string today = HighScoreBoard::today();
    // The order is by score, not by time: the game played last comes first, and the negative score
    // is kept too.
    const std::vector<Entry> expected = {{3400, today}, {1200, today}, {-25, today}};
    EXPECT_EQ(title()->getHighScores().getTable().entries(), expected);
    HighScoreTable saved;
    // The file is read separately from the title's table, to show that the scores reached the disk
    // and not only the memory.
    EXPECT_EQ(HighScoreFile(env.scoresPath()).load(saved), 0);
    EXPECT_EQ(saved.entries(), expected);
    EXPECT_TRUE(HighScoreTable::isDate(today));
}

class UnwritableScoresTest : public HighScoreGameTest {
protected:
    // The path must be set before the base SetUp starts the game. The blocker is a plain file, so
    // the folder for the scores cannot be made.
    void SetUp() override {
        kstest::writeFile(env.dir() / "blocker", "");
        setenv("KESTRUNE_SCORES", (env.dir() / "blocker" / "scores.txt").c_str(), 1);
        HighScoreGameTest::SetUp();
    }
};

TEST_F(UnwritableScoresTest, PlayGoesOnWhenTheScoresCannotBeSaved) {
    playTo(500);
    EXPECT_TRUE(kstest::contains(env.readLog(), "HighScoreFile::save(): Error! Cannot make the folder"));
    // The run still shows the score, and the next game starts as usual.
    EXPECT_EQ(title()->getHighScores().getTable().entries().size(), 1u);
    ASSERT_NE(startGame(), nullptr);
    EXPECT_EQ(game->countOf("Player"), 1);
}

} // namespace
