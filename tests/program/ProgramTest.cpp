// Runs the real game program the way a user starts it.
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path GAME = kstest::binaryDir() / "kestrune-game";

// Starts the game in the given folder with its standard error going to a
// file; returns its process id.
pid_t startGame(const fs::path& folder, const fs::path& errors) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0 || !freopen(errors.c_str(), "w", stderr))
            _exit(127);
        execl(GAME.c_str(), GAME.c_str(), "ignored", "arguments", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The reason on standard error's last line and status 1: a failure does not
// pass for success.
TEST(Program, FailedStartReportsTheWorkingDirectoryAndTheReasonAndExitsWithOne) {
    kstest::TestEnvironment env;
    setenv("KESTRUNE_LOG", (env.dir() / "missing-folder" / "game.log").c_str(), 1);
    const fs::path errors = env.dir() / "stderr.txt";

    const pid_t pid = startGame(env.dir(), errors);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);

    const std::string text = kstest::readFile(errors);
    EXPECT_EQ(kstest::lastLine(text), "kestrune-game: cannot write the log file '" +
                                          (env.dir() / "missing-folder" / "game.log").string() +
                                          "': No such file or directory");
    const std::string cwd = fs::canonical(env.dir()).string();
    EXPECT_TRUE(kstest::containsInOrder(text, " Working directory: " + cwd + "\n", " Error starting game manager!\n"));
    EXPECT_TRUE(kstest::containsInOrder(text, "Error starting game manager!", "** Game engine stopped **"));
    EXPECT_FALSE(fs::exists(env.dir() / "kestrune.log"));
}

TEST(Program, StartsAndLogsTheGameLoop) {
    kstest::TestEnvironment env;
    env.writeConfig("headless:true,\n");
    // The game runs from the folder that holds its data, as the play script starts it.
    const fs::path data = kstest::sourceDir() / "data";
    const pid_t pid = startGame(fs::exists(data) ? data : env.dir(), env.dir() / "stderr.txt");
    ASSERT_GT(pid, 0);

    // The loop never ends by itself yet, so wait (bounded) for its start.
    std::string log;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!kstest::contains(log, "GameManager::run(): starting game loop\n") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        log = env.readLog();
    }
    int status = 0;
    const bool still_running = waitpid(pid, &status, WNOHANG) == 0;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);

    EXPECT_TRUE(still_running);
    EXPECT_TRUE(kstest::containsInOrder(log, "** Kestrune version 4.16 **\n", "** Game engine started **\n"));
    EXPECT_TRUE(kstest::containsInOrder(log, "** Game engine started **\n", "Log Manager started.\n"));
    EXPECT_TRUE(
        std::regex_search(log, std::regex(R"(\n\d\d:\d\d:\d\d    0 GameManager::run\(\): starting game loop\n)")))
        << log;
}

} // namespace
