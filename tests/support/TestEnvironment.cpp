/*
 * Isolates a test by making a unique temporary folder and putting paths inside it into environment
 * variables. Those variables belong to the whole process, so the object must exist before the code
 * that looks them up runs, and two alive at once would share the later folder. Settings for a run
 * of the real game are merged in memory from two files of the source tree and then written out as
 * the test's configuration.
 */
#include "tests/support/TestEnvironment.h"

#include "engine/core/LogManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace kstest {

TestEnvironment::TestEnvironment() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-test-XXXXXX").string();
    // mkdtemp writes the real name over the six X's, so pattern must be a writable buffer and
    // names the folder afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder for the test");
    m_dir = pattern;
    setenv("KESTRUNE_LOG", logPath().c_str(), 1);
    setenv("KESTRUNE_CONFIG", configPath().c_str(), 1);
    setenv("KESTRUNE_SCORES", scoresPath().c_str(), 1);
}

TestEnvironment::~TestEnvironment() {
    // The error_code overload reports a failure here instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

std::string TestEnvironment::logPath() const { return (m_dir / "test.log").string(); }

std::string TestEnvironment::configPath() const { return (m_dir / "ks-config.txt").string(); }

std::string TestEnvironment::scoresPath() const { return (m_dir / "scores.txt").string(); }

void TestEnvironment::writeConfig(const std::string& text) const { writeFile(configPath(), text); }

void TestEnvironment::writeGameSettings() const {
    std::istringstream changes(readFile(sourceDir() / "tests" / "support" / "test-settings.txt"));
    std::istringstream game(readFile(sourceDir() / "data" / "ks-config.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(game, line);)
        lines.push_back(line);
    for (std::string change; std::getline(changes, change);) {
        const size_t colon = change.find(':');
        if (change.empty() || change[0] == '#' || colon == std::string::npos)
            continue;
        // The key keeps its colon: a change "ab:1" replaces the line "ab:7" but not "abc:7".
        const std::string key = change.substr(0, colon + 1);
        auto same_key = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.compare(0, key.size(), key) == 0;
        });
        // A key the game's file lacks is added at the end; otherwise the first line with that key
        // is replaced.
        if (same_key == lines.end())
            lines.push_back(change);
        else
            *same_key = change;
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    writeConfig(text);
}

std::string TestEnvironment::readLog() const { return readFile(logPath()); }

void startLog(int level) {
    ks::LogManager& log = ks::LogManager::getInstance();
    log.setLogLevel(level);
    log.setFlush(true);
    EXPECT_EQ(log.startUp(), 0) << "the log cannot be started";
}

std::string readFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, so a missing log looks like an empty
    // one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::filesystem::path sourceDir() { return KESTRUNE_SOURCE_DIR; }

std::string fontFile() { return (sourceDir() / "data" / "ks-font.ttf").string(); }

std::filesystem::path binaryDir() { return KESTRUNE_BINARY_DIR; }

} // namespace kstest
