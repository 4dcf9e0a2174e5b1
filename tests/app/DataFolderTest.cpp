/*
 * Checks how a program finds its installed data and the user's state folder, using fake installs
 * built in a scratch folder. Two tests run tables of cases through DataFolder's getters; the other
 * two change the working directory and call enter(). The environment variables and the working
 * directory belong to the whole process, so each test sets the ones its result depends on.
 */
#include "engine/app/DataFolder.h"
#include "engine/core/LogManager.h"
#include "engine/core/PlatformDirectory.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A fake install under the test's scratch folder: <prefix>/bin/<program>
// and, when asked, <prefix>/share/<name>.
struct FakeInstall {
    fs::path prefix;
    std::string program;
};

// An empty share_name makes an install without data. The program's file is left empty, as nothing
// here runs it.
FakeInstall makeInstall(const fs::path& scratch, const std::string& program_name, const std::string& share_name) {
    FakeInstall install{scratch / "prefix", ""};
    fs::create_directories(install.prefix / "bin");
    install.program = (install.prefix / "bin" / program_name).string();
    kstest::writeFile(install.program, "");
    if (!share_name.empty())
        fs::create_directories(install.prefix / "share" / share_name);
    return install;
}

TEST(DataFolderTest, FindsTheDataInstalledBesideTheProgramsBinFolder) {
    const kstest::TestEnvironment environment;
    const struct {
        const char* program;
        // Empty makes the program's own file name the one looked for under share/.
        const char* game_name;
        const char* installed_share;
        const char* found; // under share/, or "" for none
    } cases[] = {
        {"bin/kestrune-game", "kestrune", "kestrune", "kestrune"},
        {"bin/kestrune-maze", "", "kestrune-maze", "kestrune-maze"}, // the program's own name
        {"bin/kestrune-game", "kestrune", "", ""},                   // nothing installed
        {"bin/kestrune-game", "kestrune", "kestrune-game", ""},      // data under another name
        {"build/kestrune-game", "kestrune", "kestrune", ""},         // a build folder, not bin
    };
    for (const auto& c : cases) {
        // The pointer difference is the case's index, so the cases use folders "0" to "4" and none
        // finds data left by another.
        const fs::path scratch = environment.dir() / std::to_string(&c - cases);
        const fs::path program_path(c.program);
        const FakeInstall install = makeInstall(scratch, program_path.filename(), c.installed_share);
        std::string program = install.program;
        // makeInstall() puts the program in bin whatever the case says. For "build/kestrune-game"
        // the path is changed to a folder beside bin, with share/kestrune still in place, so only
        // the folder's name can explain the empty answer.
        if (program_path.parent_path() != "bin") {
            fs::create_directories(install.prefix / program_path.parent_path());
            program = (install.prefix / program_path).string();
        }
        const ks::DataFolder folder(c.game_name, program);
        // Tests the first character: "" expects an empty string, not the share folder itself.
        const std::string expected = *c.found ? (install.prefix / "share" / c.found).string() : "";
        EXPECT_EQ(folder.getInstalledFolder(), expected) << c.program << " / " << c.installed_share;
    }
}

TEST(DataFolderTest, KeepsTheUsersFilesInTheStateFolderOfTheDesktopsRules) {
    const kstest::TestEnvironment environment;
    const struct {
        // Null stands for a variable that is not set.
        const char* state_home;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/somewhere/state", "/home/player", "/somewhere/state/kestrune"},
        {"relative/state", "/home/player", "/home/player/.local/state/kestrune"}, // ignored when not absolute
        {nullptr, "/home/player", "/home/player/.local/state/kestrune"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // Unsetting matters as much as setting: a value left by the case before, or by the user's
        // own session, would decide the result.
        c.state_home ? setenv("XDG_STATE_HOME", c.state_home, 1) : unsetenv("XDG_STATE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(ks::DataFolder("kestrune", "/usr/bin/kestrune-game").getStateFolder(), c.expected);
    }
}

// Started from a folder with a settings file (a checkout's data folder) the
// program stays; from any other folder it enters the installed data, its
// log goes to the state folder and the files the user named stay theirs.
TEST(DataFolderTest, EntersTheInstalledDataOnlyFromAFolderWithoutSettings) {
    const kstest::TestEnvironment environment;
    const FakeInstall install = makeInstall(environment.dir(), "kestrune-game", "kestrune");
    const fs::path start = environment.dir() / "start";
    fs::create_directories(start);
    const fs::path state = environment.dir() / "state";
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    // A relative name, which would mean another file once the working directory changes; the check
    // near the end expects it made absolute.
    setenv("KESTRUNE_CONFIG", "my-settings.txt", 1);
    // With no log file named by the user, the log is free to move to the state folder.
    unsetenv("KESTRUNE_LOG");
    ASSERT_EQ(ks::platform::changeDirectory(start.string()), 0);

    const ks::DataFolder folder("kestrune", install.program);
    // Written after the DataFolder was made and removed again below: the same object has to give
    // both answers, so shouldEnter() must look at the folder when it is called.
    kstest::writeFile(start / "ks-config.txt", "");
    EXPECT_FALSE(folder.shouldEnter());
    fs::remove(start / "ks-config.txt");
    ASSERT_TRUE(folder.shouldEnter());

    ASSERT_EQ(folder.enter(), 0);
    // Made canonical because the scratch path may run through a symbolic link, which the working
    // directory's name does not show.
    EXPECT_EQ(fs::path(ks::platform::workingDirectory()), fs::canonical(install.prefix / "share" / "kestrune"));
    EXPECT_TRUE(fs::is_directory(state / "kestrune"));
    EXPECT_EQ(ks::LogManager::fileName(), (state / "kestrune" / "kestrune.log").string());
    EXPECT_EQ(std::string(std::getenv("KESTRUNE_CONFIG")), (start / "my-settings.txt").string());
    // The settings file was removed above, so anything found here would have been left by enter().
    EXPECT_TRUE(fs::is_empty(start));
}

TEST(DataFolderTest, AnInstallThatCannotBeEnteredIsAnError) {
    const kstest::TestEnvironment environment;
    const FakeInstall install = makeInstall(environment.dir(), "kestrune-game", "kestrune");
    ASSERT_EQ(ks::platform::changeDirectory(environment.dir().string()), 0);
    const ks::DataFolder folder("kestrune", install.program);
    // Removed only after the DataFolder was made, so enter() meets a folder that has since gone.
    fs::remove(install.prefix / "share" / "kestrune");
    EXPECT_EQ(folder.enter(), -1);
}

} // namespace
