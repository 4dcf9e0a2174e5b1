// The real program drawing in a terminal it is given as a pseudo-terminal,
// which this test plays the terminal for: one with the progressive keyboard
// enhancement, whose keys come with their releases, and none at all.
#include "tests/support/PseudoTerminal.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The game in a pseudo-terminal, with its log and settings those of the
// test's environment.
class TerminalGame {
public:
    explicit TerminalGame(const kstest::TestEnvironment& env)
        : m_terminal(kstest::binaryDir() / "kestrune-game", kstest::sourceDir() / "data",
                     {{"KESTRUNE_DISPLAY", "terminal"}, {"KESTRUNE_SCORES", (env.dir() / "scores.txt").string()}}),
          m_master(m_terminal.master()) {}

    // Reads what the game writes until text appears in it (true) or the
    // time is up (false). All that was read is kept in output().
    bool readUntil(const std::string& text, std::chrono::milliseconds limit) {
        const Clock::time_point end = Clock::now() + limit;
        while (m_output.find(text, m_looked_at) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd poll_fd{m_master, POLLIN, 0};
            if (poll(&poll_fd, 1, static_cast<int>(left)) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(m_master, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            m_output.append(buffer, static_cast<std::size_t>(got));
        }
        m_looked_at = m_output.find(text, m_looked_at) + text.size();
        return true;
    }

    void type(const std::string& bytes) {
        ASSERT_EQ(write(m_master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // The exit status once the game has ended within the limit.
    std::optional<int> waitForExit(std::chrono::milliseconds limit) {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end) {
            int status = 0;
            if (waitpid(m_terminal.pid(), &status, WNOHANG) == m_terminal.pid()) {
                m_terminal.ended();
                return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
            }
            // Reading keeps the game from blocking on a full terminal.
            readUntil("\x01never", 20ms);
        }
        return std::nullopt;
    }

    const std::string& output() const { return m_output; }

private:
    kstest::PseudoTerminal m_terminal;
    int m_master;
    std::string m_output;
    std::size_t m_looked_at = 0;
};

// The enhancement's query, its answer with the device attributes after it,
// and what turns it on and off again.
const std::string QUERY = "\x1b[?u";
const std::string ANSWER = "\x1b[?0u\x1b[?62;22c";
const std::string ON = "\x1b[>11u";
const std::string OFF = "\x1b[<u";

// A terminal with the enhancement: the game turns it on, reads Q as it goes
// down and comes up again, and turns the enhancement off as it ends.
TEST(TerminalProgramTest, KeyReleasesAreUsedWhereTheTerminalHasThem) {
    kstest::TestEnvironment env;
    TerminalGame game(env);
    ASSERT_TRUE(game.readUntil(QUERY, 20s)) << game.output();
    game.type(ANSWER);
    ASSERT_TRUE(game.readUntil(ON, 5s)) << game.output();
    ASSERT_TRUE(game.readUntil("quit", 10s)) << game.output();
    // Q as the enhancement reports it: going down, then coming up.
    game.type("\x1b[113u\x1b[113;1:3u");
    EXPECT_EQ(game.waitForExit(10s), std::optional<int>(0));
    EXPECT_NE(game.output().find(OFF), std::string::npos);
    EXPECT_NE(env.readLog().find("** Game engine stopped **"), std::string::npos);
}

// A terminal that answers only the device attributes does not get the
// enhancement, and its plain keys are read.
TEST(TerminalProgramTest, PlainKeysWhereTheTerminalHasNoReleases) {
    kstest::TestEnvironment env;
    TerminalGame game(env);
    ASSERT_TRUE(game.readUntil(QUERY, 20s)) << game.output();
    game.type("\x1b[?62;22c");
    ASSERT_TRUE(game.readUntil("quit", 10s)) << game.output();
    game.type("q");
    EXPECT_EQ(game.waitForExit(10s), std::optional<int>(0));
    EXPECT_EQ(game.output().find(ON), std::string::npos);
}

// Without a terminal on its standard streams, the program explains itself
// on standard error and in the log, and exits with status 1.
TEST(TerminalProgramTest, NoTerminalIsReportedAndTheProgramEnds) {
    kstest::TestEnvironment env;
    const std::string errors = (env.dir() / "stderr.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        if (!freopen(errors.c_str(), "w", stderr))
            _exit(127);
        setsid();
        const std::string program = (kstest::binaryDir() / "kestrune-game").string();
        if (chdir((kstest::sourceDir() / "data").c_str()) != 0)
            _exit(127);
        setenv("KESTRUNE_DISPLAY", "terminal", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(kstest::lastLine(kstest::readFile(errors)),
              "kestrune-game: cannot draw in the terminal: standard input and output are not both a terminal");
    const std::string log = env.readLog();
    EXPECT_NE(log.find("Unable to draw in the terminal: no terminal on standard output and input."), std::string::npos)
        << log;
    EXPECT_NE(log.find("Error starting display manager!"), std::string::npos);
}

} // namespace
