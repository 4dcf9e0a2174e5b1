/*
 * Runs the networking example as separate server and client processes and judges them by their
 * printed lines, exit statuses and, for the server, its log. A helper class forks each program,
 * buffers what arrives through its pipe and hands it out line by line. The server has to be
 * started and its first line read before a client can be, because that line names the port the
 * client needs. Reading a line uses it up, so the expectations follow the order of printing.
 */
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// One running instance of the example program, its standard output read
// through a pipe. Each instance writes its log into the test's folder.
class ExampleProcess {
public:
    // The parent does not learn here whether the program could be started. A failed execv ends the
    // child with status 127, which shows later as missing output and in exitStatus().
    ExampleProcess(const std::vector<std::string>& args, const std::string& log_path) {
        const std::string program = (kstest::binaryDir() / "ks-net-example").string();
        int out[2];
        if (::pipe(out) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::setenv("KESTRUNE_LOG", log_path.c_str(), 1);
            // The array only points into program and args. Both outlive it, since the child either
            // becomes the new program or exits at once.
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its write end, so the end of the child closes the pipe and read()
        // returns 0. With that end left open, readLine() would wait out its whole limit.
        m_out = out[0];
    }
    // A test that stops at a failed assertion leaves no process behind. A child already collected
    // by exitStatus() is not signalled, because the system may have given its process id to
    // another process.
    ~ExampleProcess() {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }

    // The next line of output, or an empty text when none comes in time.
    std::string readLine(int timeout_ms = 10000) {
        // The limit covers the whole line, however many reads it takes to arrive.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (m_buffer.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd request{m_out, POLLIN, 0};
            // The remaining time is checked first because poll() takes a negative timeout as a
            // wait without end.
            if (left.count() <= 0 || ::poll(&request, 1, static_cast<int>(left.count())) != 1)
                return "";
            char chunk[256];
            const ssize_t got = ::read(m_out, chunk, sizeof chunk);
            if (got <= 0)
                return "";
            m_buffer.append(chunk, static_cast<size_t>(got));
        }
        const size_t end = m_buffer.find('\n');
        std::string line = m_buffer.substr(0, end);
        // The newline goes too, and the rest stays for the next call: "one\ntw" returns "one" and
        // keeps "tw".
        m_buffer.erase(0, end + 1);
        return line;
    }
    // The result has count entries even when output stops early. Missing lines are empty texts,
    // and each may take the full limit of readLine().
    std::vector<std::string> readLines(int count) {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(readLine());
        return lines;
    }
    // The exit status, or -1 when the program did not end in time.
    int exitStatus(int timeout_ms = 15000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        int status = 0;
        // With WNOHANG, waitpid() returns 0 as long as the child runs, so this asks again every 5
        // ms until the deadline.
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_exited = true;
        // A child ended by a signal has no exit status and gives -1 as well.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    bool m_exited = false;
    std::string m_buffer;
};

TEST(NetExampleTest, TwoInstancesExchangeFramedMessagesOverLoopback) {
    kstest::TestEnvironment env;
    ExampleProcess server({"server", "0"}, (env.dir() / "server.log").string());
    const std::string listening = server.readLine();
    ASSERT_EQ(listening.rfind("listening on port ", 0), 0u) << listening;
    // What follows the prefix is the port: "listening on port 4000" gives "4000".
    const std::string port = listening.substr(std::string("listening on port ").size());

    ExampleProcess client({"client", port, "3"}, (env.dir() / "client.log").string());
    // Three answers and the closing count make four lines. The server prints five: one for the
    // connection, three messages and one for the leaving client.
    EXPECT_EQ(client.readLines(4), (std::vector<std::string>{"answer: echo: hello 1", "answer: echo: hello 2",
                                                             "answer: echo: hello 3", "exchanged 3 messages"}));
    EXPECT_EQ(server.readLines(5), (std::vector<std::string>{"client connected", "received: hello 1",
                                                             "received: hello 2", "received: hello 3", "client left"}));
    EXPECT_EQ(client.exitStatus(), 0);
    EXPECT_EQ(server.exitStatus(), 0);

    const std::string server_log = kstest::readFile(env.dir() / "server.log");
    EXPECT_NE(server_log.find("Network manager started."), std::string::npos);
    EXPECT_NE(server_log.find("NetworkManager::accept(): New connection."), std::string::npos);
}

TEST(NetExampleTest, ClientWithoutServerGivesUp) {
    kstest::TestEnvironment env;
    std::string port;
    {
        // A server that is gone again: its port has nobody listening.
        ExampleProcess gone({"server", "0"}, (env.dir() / "gone.log").string());
        const std::string listening = gone.readLine();
        ASSERT_EQ(listening.rfind("listening on port ", 0), 0u) << listening;
        // Copied to the outer variable because the closing brace destroys the process object,
        // which kills the server and frees its port.
        port = listening.substr(std::string("listening on port ").size());
    }
    ExampleProcess client({"client", port}, (env.dir() / "client.log").string());
    EXPECT_EQ(client.readLine(), "cannot set up the connection");
    EXPECT_EQ(client.exitStatus(), 1);
}

} // namespace
