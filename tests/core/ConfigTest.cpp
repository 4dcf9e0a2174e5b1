/*
 * Loads settings from files, from literal texts and through the game manager's start-up, then
 * compares them, as text, with what each source should give. Most tests go through one helper that
 * opens the log, loads, dumps the settings and closes the log, so that both the values and the
 * reports can be checked. The configuration is a single shared instance, and a load leaves alone
 * whatever its text omits or gives an unsupported value. What an earlier load set therefore stays
 * until a later one replaces it.
 */
#include "engine/core/Config.h"
#include "engine/app/GameManager.h"
#include "engine/core/AttributeText.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kstest::contains;
using Settings = std::map<std::string, std::string>;

// Every setting as text, under its configuration key.
Settings settings() {
    // Values are read through the getters, not from the file's text, so the map shows what the
    // engine would use. Turning them all into strings lets one map hold numbers, flags and names.
    // The display setting is not included; it has a test of its own at the end.
    const ks::Config& config = ks::Config::getInstance();
    return {
        {"window_horizontal_pixels", ks::toString(config.getWindowHorizontalPixels())},
        {"window_vertical_pixels", ks::toString(config.getWindowVerticalPixels())},
        {"window_horizontal_chars", ks::toString(config.getWindowHorizontalChars())},
        {"window_vertical_chars", ks::toString(config.getWindowVerticalChars())},
        {"window_style", ks::toString(config.getWindowStyle())},
        {"window_background_color", ks::toString(static_cast<int>(config.getWindowBackgroundColor()))},
        {"frame_time", ks::toString(config.getFrameTime())},
        {"font_scale", ks::toString(config.getFontScale())},
        {"window_title", config.getWindowTitle()},
        {"show_mouse", ks::toString(config.getShowMouse())},
        {"headless", ks::toString(config.getHeadless())},
        {"font_file", config.getFontFile()},
        {"logfile", config.getLogFile()},
        {"random_seed", ks::toString(config.getRandomSeed())},
        {"networking", ks::toString(config.getNetworking())},
    };
}

// The keys have to be the same set as in settings(), since the two maps are compared whole: a key
// added to one alone fails those tests. The style is held as a number, 5 being the one the dump
// calls \"default\".
const Settings DEFAULTS = {
    {"window_horizontal_pixels", "1024"},
    {"window_vertical_pixels", "768"},
    {"window_horizontal_chars", "80"},
    {"window_vertical_chars", "24"},
    {"window_style", "5"},
    {"window_background_color", "0"},
    {"frame_time", "33"},
    {"font_scale", "2"},
    {"window_title", "Kestrune"},
    {"show_mouse", "false"},
    {"headless", "false"},
    {"font_file", "ks-font.ttf"},
    {"logfile", "kestrune.log"},
    {"random_seed", "0"},
    {"networking", "false"},
};

// The messages of the log, without their time and step prefixes: the time
// of day and a blank, the step right-aligned and a blank.
std::vector<std::string> messages(const std::string& log) {
    // Eight characters of time and one blank make 9, the first column of the padded step number.
    const std::size_t time_width = std::string("09:14:03 ").size();
    std::vector<std::string> result;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // The padding varies with the step, so it is skipped, not counted. With three padding
        // blanks and step 7, the digit is at index 12, the blank after it at 13, and the message
        // starts at 14. Just that one blank is dropped, so the indentation of the dump's lines
        // survives.
        const std::size_t step = line.find_first_not_of(' ', time_width);
        const std::size_t message = line.find(' ', step);
        // A line too short to hold a prefix gives npos in both searches and is kept whole, so it
        // still shows up in a comparison.
        result.push_back(message == std::string::npos ? line : line.substr(message + 1));
    }
    return result;
}

// Loads the configuration file with the log open, so that the reader's
// messages land in the log, then writes the dump and closes the log.
class ConfigTest : public ::testing::Test {
protected:
    // EXPECT is used here because the fatal ASSERT macros need a function that returns void. The
    // log is shut down before it is read back, so the text returned is the complete log of this
    // load.
    std::string loadAndDump() {
        ks::LogManager& log = ks::LogManager::getInstance();
        log.setLogLevel(1);
        EXPECT_EQ(log.startUp(), 0);
        // An empty text makes loadConfig read the configuration file; a text that is not empty is
        // itself taken as the settings.
        ks::Config::getInstance().loadConfig("");
        ks::Config::getInstance().writeConfigToLog();
        log.shutDown();
        return m_env.readLog();
    }

    kstest::TestEnvironment m_env;
};

TEST_F(ConfigTest, AbsentFileKeepsEveryDefaultAndTheDumpListsThem) {
    const std::string log = loadAndDump();

    EXPECT_EQ(settings(), DEFAULTS);

    // The comparison is exact, so the order of the lines counts and any further message at log
    // level 1 fails the test. A new line in the dump has to be added here at its place.
    const std::vector<std::string> expected = {
        "Config::readConfig(): Cannot open Kestrune configuration file '" + m_env.configPath() + "'.",
        "-----------------------------------",
        "Kestrune configuration:",
        "  Window horizontal pixels: 1024",
        "  Window vertical pixels: 768",
        "  Window horizontal characters: 80",
        "  Window vertical characters: 24",
        "  Window background color: 0",
        "  Frame time: 33",
        "  Window style: default",
        "  Window title: Kestrune",
        "  Show mouse: false",
        "  Headless: false",
        "  Font file: ks-font.ttf",
        "  Log file: kestrune.log",
        "  Random seed: 0",
        "  Networking: false",
        "  Scene graph: simple",
        "-----------------------------------",
    };
    EXPECT_EQ(messages(log), expected);
}

// The example shipped beside the game names every key the engine reads and
// gives each its default, so using it changes nothing.
TEST_F(ConfigTest, ShippedExampleHoldsEveryKeyWithItsDefault) {
    const std::string example = (kstest::sourceDir() / "data" / "ks-config.txt").string();
    // Points the reader at the shipped file; the last argument replaces a value that is already
    // set.
    setenv("KESTRUNE_CONFIG", example.c_str(), 1);
    const std::string log = loadAndDump();
    EXPECT_EQ(settings(), DEFAULTS);
    EXPECT_FALSE(contains(log, "Unsupported"));
    // Without this check a missing example would pass unnoticed, as an absent file leaves the
    // defaults too.
    EXPECT_FALSE(contains(log, "Cannot open"));

    // Every key is written out, also those without a getter.
    const std::string text = ks::Config::getInstance().readConfig();
    // match returns an empty string for an absent key as well as for an empty value, so each key
    // must be there with something after it.
    for (const auto& [key, value] : DEFAULTS)
        EXPECT_NE(ks::match(text, key), "") << key;
    // No getter shows these four, so their values are compared in the file's text.
    const Settings unused = {
        {"grid_width", "20"}, {"grid_height", "8"}, {"quadtree_depth", "10"}, {"quadtree_threshold", "1"}};
    for (const auto& [key, value] : unused)
        EXPECT_EQ(ks::match(text, key), value) << key;
}

struct FileCase {
    const char* name;
    const char* file;
    // Only the settings the case is about; the others are not compared.
    Settings expected;
    // A line the load or the dump must write; with none, nothing may be
    // reported unsupported.
    const char* log_line;
};

// GoogleTest finds this overload through the argument's type and prints the name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class ConfigFileTest : public ConfigTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ConfigFileTest, SettingsAndReports) {
    const FileCase& c = GetParam();
    m_env.writeConfig(c.file);
    const std::string log = loadAndDump();

    const Settings loaded = settings();
    // at() throws on a key that settings() does not have, so a misspelt key in a case fails
    // instead of passing.
    for (const auto& [key, value] : c.expected)
        EXPECT_EQ(loaded.at(key), value) << key;
    // The added line end ties the match to the end of a message: \"Frame time: 16\" is not found
    // in \"Frame time: 160\".
    if (c.log_line)
        EXPECT_TRUE(contains(log, std::string(c.log_line) + "\n"));
    else
        EXPECT_FALSE(contains(log, "Unsupported"));
}

// An element ends at a comma, not at a line end. In \"frame_time:20\\nheadless:true,\" the value,
// with blanks removed and cut at the next colon, is \"20headless\", whose leading number is 20,
// and headless never becomes a key. Plain integers are lenient: no digits give 0, and 99999999999
// is clamped to 2147483647, without a report. Sizes and the font scale are strict: zero, negative
// or unreadable values are reported and the setting stays. 1e40 is refused because a float ends
// near 3.4e38.
const FileCase FILE_CASES[] = {
    {"TitleBlanksAreRemoved",
     "window_title: My  Space\tGame ,\n",
     {{"window_title", "MySpaceGame"}},
     "  Window title: MySpaceGame"},
    {"FrameTime", "frame_time:16,\n", {{"frame_time", "16"}}, "  Frame time: 16"},
    {"LineWithoutCommaSwallowsTheNext",
     "frame_time:20\nheadless:true,\n",
     {{"frame_time", "20"}, {"headless", "false"}},
     nullptr},
    {"CarriageReturnLineEnds",
     "# settings\r\nframe_time:16,\r\nheadless:true,\r\n",
     {{"frame_time", "16"}, {"headless", "true"}},
     nullptr},
    {"CommentLinesAreSkipped", "#frame_time:99,\nframe_time:16,\n", {{"frame_time", "16"}}, nullptr},
    {"EmptyValuesKeepDefaults",
     "frame_time:,window_title:,\n",
     {{"frame_time", "33"}, {"window_title", "Kestrune"}},
     nullptr},
    {"ColorName",
     "window_background_color:yellow,\n",
     {{"window_background_color", "3"}},
     "  Window background color: 3"},
    {"UnsupportedColorName",
     "window_background_color:purple,\n",
     {{"window_background_color", "0"}},
     "loadConfig(): Unsupported window color 'purple'"},
    {"ColorNamesAreLowerCase",
     "window_background_color:Yellow,\n",
     {{"window_background_color", "0"}},
     "loadConfig(): Unsupported window color 'Yellow'"},
    {"FullscreenStyle", "window_style:fullscreen,\n", {{"window_style", "8"}}, "  Window style: fullscreen"},
    {"UnsupportedStyleName",
     "window_style:huge,\n",
     {{"window_style", "5"}},
     "loadConfig(): Unsupported window style 'huge'"},
    {"IntTakesTheLeadingNumber",
     "frame_time:16abc,random_seed:-7,\n",
     {{"frame_time", "16"}, {"random_seed", "-7"}},
     nullptr},
    {"IntWithoutDigitsIsZero", "frame_time:abc,\n", {{"frame_time", "0"}}, nullptr},
    {"IntAboveRangeIsClamped", "random_seed:99999999999,\n", {{"random_seed", "2147483647"}}, nullptr},
    {"IntBelowRangeIsClamped", "random_seed:-99999999999,\n", {{"random_seed", "-2147483648"}}, nullptr},
    {"WindowSizes",
     "window_horizontal_pixels:800,window_vertical_pixels:600,window_horizontal_chars:40,window_vertical_chars:12,\n",
     {{"window_horizontal_pixels", "800"},
      {"window_vertical_pixels", "600"},
      {"window_horizontal_chars", "40"},
      {"window_vertical_chars", "12"}},
     nullptr},
    {"ZeroCharsRefused",
     "window_vertical_chars:0,\n",
     {{"window_vertical_chars", "24"}},
     "loadConfig(): Unsupported window_vertical_chars '0'"},
    {"NegativePixelsRefused",
     "window_horizontal_pixels:-640,\n",
     {{"window_horizontal_pixels", "1024"}},
     "loadConfig(): Unsupported window_horizontal_pixels '-640'"},
    {"SizeWithoutDigitsRefused",
     "window_horizontal_chars:wide,\n",
     {{"window_horizontal_chars", "80"}},
     "loadConfig(): Unsupported window_horizontal_chars 'wide'"},
    {"FontScale", "font_scale:1.5,\n", {{"font_scale", "1.5"}}, nullptr},
    {"ZeroFontScaleRefused", "font_scale:0,\n", {{"font_scale", "2"}}, "loadConfig(): Unsupported font_scale '0'"},
    {"NegativeFontScaleRefused",
     "font_scale:-1,\n",
     {{"font_scale", "2"}},
     "loadConfig(): Unsupported font_scale '-1'"},
    {"NanFontScaleRefused", "font_scale:nan,\n", {{"font_scale", "2"}}, "loadConfig(): Unsupported font_scale 'nan'"},
    {"FontScaleBeyondFloatRefused",
     "font_scale:1e40,\n",
     {{"font_scale", "2"}},
     "loadConfig(): Unsupported font_scale '1e40'"},
    {"FlagsAreTrueOnlyForTrue",
     "show_mouse:true,headless:True,networking:true,\n",
     {{"show_mouse", "true"}, {"headless", "false"}, {"networking", "true"}},
     "  Show mouse: true"},
    {"FileNames",
     "font_file:other.ttf,logfile:other.log,\n",
     {{"font_file", "other.ttf"}, {"logfile", "other.log"}},
     "  Log file: other.log"},
};

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores. Without the function the cases would only be numbered.
INSTANTIATE_TEST_SUITE_P(Files, ConfigFileTest, ::testing::ValuesIn(FILE_CASES),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST_F(ConfigTest, RefusedValuesKeepThePreviousSetting) {
    ks::Config& config = ks::Config::getInstance();
    // All three values differ from the defaults 0, 24 and 2, so the checks below can tell a kept
    // setting from one that fell back to its default.
    config.loadConfig("window_background_color:red,window_vertical_chars:30,font_scale:3,");
    config.loadConfig("window_background_color:purple,window_vertical_chars:0,font_scale:0,");
    EXPECT_EQ(config.getWindowBackgroundColor(), ks::RED);
    EXPECT_EQ(config.getWindowVerticalChars(), 30);
    EXPECT_EQ(config.getFontScale(), 3.0f);
}

// The game manager's start-up reads the configuration file before the log
// opens, then opens the configured log and writes the dump into it.
TEST_F(ConfigTest, StartUpUsesTheConfiguredLogFileAndFrameTime) {
    const std::string log_file = (m_env.dir() / "configured.log").string();
    m_env.writeConfig("headless:true,\nframe_time:16,\nlogfile:" + log_file + ",\n");
    // Cleared so that the log name can come only from the configuration file.
    unsetenv("KESTRUNE_LOG");
    ks::LogManager::getInstance().setLogLevel(1);
    ks::GameManager& game = ks::GameManager::getInstance();
    ASSERT_EQ(game.startUp(), 0);
    EXPECT_EQ(game.getFrameTime(), 16);
    game.shutDown();

    const std::string log = kstest::readFile(log_file);
    // The start message ahead of the dump shows that the log was already open when the settings
    // were written.
    EXPECT_TRUE(kstest::containsInOrder(log, "Log Manager started.\n", "  Frame time: 16\n"));
    EXPECT_TRUE(contains(log, "  Log file: " + log_file + "\n"));
}

TEST_F(ConfigTest, StartUpRefusesAZeroSizeAndStartsWithTheDefault) {
    m_env.writeConfig("headless:true,\nwindow_vertical_chars:0,\n");
    ks::LogManager::getInstance().setLogLevel(1);
    ks::GameManager& game = ks::GameManager::getInstance();
    // The configuration is read before the log opens, so its report goes to
    // standard error.
    testing::internal::CaptureStderr();
    const int started = game.startUp();
    // The capture is ended before the first ASSERT, which would leave the function on failure with
    // standard error still redirected.
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(started, 0);
    EXPECT_EQ(ks::Config::getInstance().getWindowVerticalChars(), 24);
    // The display manager has to have received the default as well, not only the configuration.
    EXPECT_EQ(ks::DisplayManager::getInstance().getVerticalChars(), 24);
    game.shutDown();

    EXPECT_TRUE(contains(errors, "loadConfig(): Unsupported window_vertical_chars '0'\n"));
    // The dump is written once the log is open, so it lands in the file while the report above
    // does not.
    EXPECT_TRUE(contains(m_env.readLog(), "  Window vertical characters: 24\n"));
}

} // namespace

// The display is a window unless the file or the environment asks for the
// terminal, and the environment wins; an unknown name keeps the setting.
TEST_F(ConfigTest, DisplayComesFromTheFileOrTheEnvironmentWhichWins) {
    // A null environment means that the variable is unset for the case, which is not the same as
    // naming the window.
    struct Case {
        const char* file;
        const char* environment;
        bool terminal;
        bool refused;
    };
    // The third and fourth cases set file and environment against each other in both directions,
    // so neither result could come from a fixed preference for one display. In the last,
    // \"teletype\" is reported and the window set just before the load remains.
    const Case cases[] = {
        {"", nullptr, false, false},
        {"display:terminal,", nullptr, true, false},
        {"display:window,", "terminal", true, false},
        {"display:terminal,", "window", false, false},
        {"display:teletype,", nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / " + (c.environment ? c.environment : "unset"));
        m_env.writeConfig(c.file);
        if (c.environment)
            setenv("KESTRUNE_DISPLAY", c.environment, 1);
        else
            unsetenv("KESTRUNE_DISPLAY");
        // Back to the default first: settings the text leaves out are kept.
        ks::Config::getInstance().loadConfig("display:window,");
        const std::string log = loadAndDump();
        EXPECT_EQ(ks::Config::getInstance().getTerminalDisplay(), c.terminal);
        // Compared as two flags, so the report must be there in the refused case and absent in the
        // others.
        EXPECT_EQ(contains(log, "Unsupported display 'teletype'"), c.refused);
    }
    // Leaves the variable unset for whatever runs next in this process, whichever case comes last
    // in the table.
    unsetenv("KESTRUNE_DISPLAY");
}
