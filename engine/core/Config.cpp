/*
 * Turns configuration text into the typed settings of the one Config. loadConfig() takes the text
 * from its caller or, through readConfig() and joinLines(), from a file, puts the overrides in
 * front and stores the result; the load helpers then fetch their keys from it through lookUp(). A
 * helper that finds no value leaves its field alone, so defaults and the results of earlier loads
 * persist. The action functions read the same stored text later, on demand.
 */
#include "engine/core/Config.h"

#include "engine/core/AttributeText.h"
#include "engine/core/LogManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace ks {

namespace {

// Window style bits: a title bar (1) with a close button (4), or full screen.
const int STYLE_DEFAULT = 5;
const int STYLE_FULLSCREEN = 8;

// The colour names, indexed by their Color value.
const char* const COLOR_NAMES[] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

const char* const RULE = "-----------------------------------";

const char* boolText(bool value) { return value ? "true" : "false"; }

// The settings of a game's actions: "action_" and the action's name.
const std::string ACTION_PREFIX = "action_";

} // namespace

Config& Config::getInstance() {
    static Config config;
    return config;
}

// Nothing is put between the overrides and the text, so the overrides must end with their own ",".
// Otherwise "headless:true" before "frame_time:20," would form one element, with the value
// "trueframe_time".
void Config::loadConfig(std::string config_text) {
    if (config_text.empty())
        config_text = readConfig();
    // The first element of a key is the one read, so overrides go first.
    m_config_text = m_overrides + config_text;

    // One parse up front so that the parsing trace shows the whole text once.
    match(m_config_text, "");

    loadInt("frame_time", m_frame_time);
    loadFontScale();
    loadSize("window_horizontal_pixels", m_window_horizontal_pixels);
    loadSize("window_vertical_pixels", m_window_vertical_pixels);
    loadSize("window_horizontal_chars", m_window_horizontal_chars);
    loadSize("window_vertical_chars", m_window_vertical_chars);
    loadBackgroundColor();
    loadWindowStyle();
    loadText("window_title", m_window_title);
    loadBool("show_mouse", m_show_mouse);
    loadBool("headless", m_headless);
    loadText("font_file", m_font_file);
    loadText("logfile", m_log_file);
    loadInt("random_seed", m_random_seed);
    loadBool("networking", m_networking);
    loadDisplay();
    loadSize("terminal_key_hold", m_terminal_key_hold);
    loadSize("terminal_repeat_hold", m_terminal_repeat_hold);
    loadInt("max_steps", m_max_steps);
    loadInt("grid_width", m_grid_width);
    loadInt("grid_height", m_grid_height);
    loadInt("quadtree_depth", m_quadtree_depth);
    loadInt("quadtree_threshold", m_quadtree_threshold);
}

std::string Config::readConfig() const {
    const char* from_environment = std::getenv("KESTRUNE_CONFIG");
    std::string file_name = from_environment ? from_environment : DEFAULT_FILE;

    std::ifstream file(file_name);
    if (!file.is_open()) {
        // The empty text returned here leaves loadConfig() with the overrides alone, so a missing
        // file is logged but does not stop the start-up.
        LogManager::getInstance().writeLog(1, "Config::readConfig(): Cannot open Kestrune configuration file '%s'.",
                                           file_name.c_str());
        return "";
    }

    return joinLines(file);
}

std::string Config::joinLines(std::istream& file) {
    // Lines are joined with nothing in between, so every key line ends with
    // its own ",". Comments begin with "#" in the first column.
    std::string text;
    std::string line;
    while (std::getline(file, line)) {
        // This comes before the empty test so that a blank line ending in CR LF, read as a lone
        // carriage return, is skipped too.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        // Without its closing ",", "frame_time:20" followed by "headless:true," becomes
        // "frame_time:20headless:true,": the frame time is still 20, but the headless key is lost.
        text += line;
    }
    return text;
}

void Config::writeConfigToLog() const {
    LogManager& log = LogManager::getInstance();
    log.writeLog(1, "%s", RULE);
    log.writeLog(1, "Kestrune configuration:");
    log.writeLog(1, "  Window horizontal pixels: %d", m_window_horizontal_pixels);
    log.writeLog(1, "  Window vertical pixels: %d", m_window_vertical_pixels);
    log.writeLog(1, "  Window horizontal characters: %d", m_window_horizontal_chars);
    log.writeLog(1, "  Window vertical characters: %d", m_window_vertical_chars);
    log.writeLog(1, "  Window background color: %d", static_cast<int>(m_window_background_color));
    log.writeLog(1, "  Frame time: %d", m_frame_time);
    // loadWindowStyle() stores one of the two style constants and the header's initial 5 equals
    // STYLE_DEFAULT, so any other value here means full screen.
    log.writeLog(1, "  Window style: %s", m_window_style == STYLE_DEFAULT ? "default" : "fullscreen");
    log.writeLog(1, "  Window title: %s", m_window_title.c_str());
    log.writeLog(1, "  Show mouse: %s", boolText(m_show_mouse));
    log.writeLog(1, "  Headless: %s", boolText(m_headless));
    log.writeLog(1, "  Font file: %s", m_font_file.c_str());
    log.writeLog(1, "  Log file: %s", m_log_file.c_str());
    log.writeLog(1, "  Random seed: %d", m_random_seed);
    log.writeLog(1, "  Networking: %s", boolText(m_networking));
    log.writeLog(1, "  Scene graph: simple");
    log.writeLog(1, "%s", RULE);
}

std::string Config::lookUp(const char* key) const { return match(m_config_text, key); }

std::string Config::getActionControls(const std::string& action) const {
    return lookUp((ACTION_PREFIX + action).c_str());
}

std::vector<std::string> Config::getBoundActions() const {
    // match() given an empty text would search the parse kept from some other text;
    // parseAttributes() replaces that parse even then. Views taken from an earlier parse end here.
    parseAttributes(m_config_text);
    std::vector<std::string> actions;
    for (const AttributeItem& item : parsedAttributes())
        if (item.key.starts_with(ACTION_PREFIX) && item.key.size() > ACTION_PREFIX.size())
            actions.push_back(item.key.substr(ACTION_PREFIX.size()));
    return actions;
}

// Accepts zero and negative numbers, which max_steps uses for "no limit". A value without digits
// is stored as 0, as toInt() reports no failure.
void Config::loadInt(const char* key, int& field) const {
    std::string value = lookUp(key);
    if (!value.empty())
        field = toInt(value);
}

// Window sizes divide the cell size, so zero or negative sizes are refused.
void Config::loadSize(const char* key, int& field) const {
    std::string value = lookUp(key);
    if (value.empty())
        return;
    int size = toInt(value);
    // Text without digits arrives here as 0 and is refused as well: "window_vertical_chars:tall,"
    // is logged and the height stays at 24 if nothing else set it.
    if (size <= 0) {
        LogManager::getInstance().writeLog("loadConfig(): Unsupported %s '%s'", key, value.c_str());
        return;
    }
    field = size;
}

// The font scale sets the character size, so it must be a positive finite
// float; anything else is refused.
void Config::loadFontScale() {
    const char* key = "font_scale";
    std::string value = lookUp(key);
    if (value.empty())
        return;
    double scale = std::strtod(value.c_str(), nullptr);
    // The sign is tested after narrowing because 1e-60 is positive as a double but 0 as a float.
    // Text that is no number gives 0 from strtod() and fails the same test.
    if (!std::isfinite(scale) || scale > FLT_MAX || static_cast<float>(scale) <= 0.0f) {
        LogManager::getInstance().writeLog("loadConfig(): Unsupported %s '%s'", key, value.c_str());
        return;
    }
    m_font_scale = static_cast<float>(scale);
}

// Any value other than exactly "true" switches the setting off without a log line, "True" and "1"
// included.
void Config::loadBool(const char* key, bool& field) const {
    std::string value = lookUp(key);
    if (!value.empty())
        field = value == "true";
}

// An empty value counts as a missing key, so "window_title:," keeps the current title.
void Config::loadText(const char* key, std::string& field) const {
    std::string value = lookUp(key);
    if (!value.empty())
        field = value;
}

void Config::loadBackgroundColor() {
    std::string value = lookUp("window_background_color");
    if (value.empty())
        return;
    // The palette value doubles as the index into COLOR_NAMES, so the enum and the table must keep
    // the same order: "blue" matches at 4, which is BLUE. The loop ends at WHITE because CUSTOM
    // has no entry in the table.
    for (int color = BLACK; color <= WHITE; color++) {
        if (value == COLOR_NAMES[color]) {
            m_window_background_color = static_cast<Color>(color);
            return;
        }
    }
    LogManager::getInstance().writeLog("loadConfig(): Unsupported window color '%s'", value.c_str());
}

void Config::loadWindowStyle() {
    std::string value = lookUp("window_style");
    if (value.empty())
        return;
    if (value == "default")
        m_window_style = STYLE_DEFAULT;
    else if (value == "fullscreen")
        m_window_style = STYLE_FULLSCREEN;
    else
        LogManager::getInstance().writeLog("loadConfig(): Unsupported window style '%s'", value.c_str());
}

void Config::loadDisplay() {
    // The environment picks the display for one run without editing the file.
    const char* from_environment = std::getenv("KESTRUNE_DISPLAY");
    // An environment variable that is set but empty counts as unset. A non-empty one hides the
    // file's setting even when its name is unknown: with "tv" there and "display:web," in the
    // file, "tv" is logged and m_display stays unchanged.
    const std::string value = from_environment && *from_environment ? from_environment : lookUp("display");
    if (value.empty())
        return;
    // The names of the engine's screens (see makeScreen).
    static const char* const SCREEN_NAMES[] = {"window", "terminal", "web"};
    const auto known = [&value](const char* name) { return value == name; };
    if (std::any_of(std::begin(SCREEN_NAMES), std::end(SCREEN_NAMES), known))
        m_display = value;
    else
        LogManager::getInstance().writeLog("loadConfig(): Unsupported display '%s'", value.c_str());
}

} // namespace ks
