#pragma once

#include <filesystem>
#include <string>

namespace kstest {

// Gives one test a private scratch folder and points the engine's log
// (KESTRUNE_LOG), configuration (KESTRUNE_CONFIG) and the game's high scores
// (KESTRUNE_SCORES) into it, so a test never reads or writes the working
// directory or the user's own score file. The configuration file does
// not exist until writeConfig is called, so the engine starts from defaults.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }
    std::string logPath() const;
    std::string configPath() const;
    std::string scoresPath() const;

    void writeConfig(const std::string& text) const;
    // Writes the game's own settings (data/ks-config.txt) with the tests'
    // changes (tests/support/test-settings.txt: a fixed random seed), for a
    // test that runs the real game and needs it to go the same way each time.
    void writeGameSettings() const;
    std::string readLog() const;

private:
    std::filesystem::path m_dir;
};

// Starts the log in the test's log file at the given level, flushing every
// line so that a test can read the file at any moment.
void startLog(int level = 5);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);

// The repository's root, for fixtures under tests/ and the game's data/.
std::filesystem::path sourceDir();
// The font the game ships (data/ks-font.ttf), for tests that open a window.
std::string fontFile();
// The build folder, for the programs the build makes.
std::filesystem::path binaryDir();

} // namespace kstest
