#pragma once

#include "engine/core/Color.h"

#include <istream>
#include <string>
#include <vector>

namespace ks {

/// The engine's start-up settings. The one instance starts with built-in
/// defaults; the game manager has it read the configuration file before any
/// other manager starts, and the managers read their settings from it as they
/// start. The file holds attribute text ("key:value," pairs, see match()).
class Config {
public:
    /// The one instance.
    static Config& getInstance();

    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    /// Applies every setting found in the text. An empty text is read from the
    /// configuration file first. Settings the text does not name keep their
    /// current value; refused values are logged and keep it as well.
    void loadConfig(std::string config_text);
    /// Settings, as attribute text, that win over those of every later
    /// loadConfig: for the program to impose what it needs (a verification
    /// runs headless, whatever the file says).
    void setOverrides(const std::string& overrides) { m_overrides = overrides; }

    /// The configuration file's name when KESTRUNE_CONFIG does not name one:
    /// a file of this name in the working directory.
    static constexpr const char* DEFAULT_FILE = "ks-config.txt";

    /// The configuration file's key lines joined into one text, or an empty
    /// text if the file cannot be opened. The file is KESTRUNE_CONFIG when
    /// that is set, else "ks-config.txt" in the working directory.
    std::string readConfig() const;
    /// What readConfig makes of a file's lines: the key lines, with one
    /// trailing carriage return removed, joined into one text; empty lines
    /// and comment lines are left out.
    static std::string joinLines(std::istream& file);

    /// Writes the settings to the log, one per line, at level 1.
    void writeConfigToLog() const;

    /// The window's width in pixels (window_horizontal_pixels), 1024 by default.
    int getWindowHorizontalPixels() const { return m_window_horizontal_pixels; }
    /// The window's height in pixels (window_vertical_pixels), 768 by default.
    int getWindowVerticalPixels() const { return m_window_vertical_pixels; }
    /// The grid's width in characters (window_horizontal_chars), 80 by default.
    int getWindowHorizontalChars() const { return m_window_horizontal_chars; }
    /// The grid's height in characters (window_vertical_chars), 24 by default.
    int getWindowVerticalChars() const { return m_window_vertical_chars; }
    /// The window's style (window_style "default" or "fullscreen"), as the
    /// window library's style flags; the default style by default.
    int getWindowStyle() const { return m_window_style; }
    /// The colour the window is cleared to (window_background_color), BLACK by default.
    Color getWindowBackgroundColor() const { return m_window_background_color; }
    /// The time of one game loop step in milliseconds (frame_time), 33 by default.
    int getFrameTime() const { return m_frame_time; }
    /// The character size and shape sizes relative to the cell's narrow side
    /// (font_scale), 2 by default.
    float getFontScale() const { return m_font_scale; }
    /// The window's title (window_title), "Kestrune" by default.
    std::string getWindowTitle() const { return m_window_title; }
    /// Whether the mouse pointer shows over the window (show_mouse), false by default.
    bool getShowMouse() const { return m_show_mouse; }
    /// Whether the game runs without a window (headless), false by default.
    bool getHeadless() const { return m_headless; }
    /// The font file the display draws with (font_file), "ks-font.ttf" by default.
    std::string getFontFile() const { return m_font_file; }
    /// The log file (logfile), "kestrune.log" by default; KESTRUNE_LOG wins over it.
    std::string getLogFile() const { return m_log_file; }
    /// The seed of the game's random numbers (random_seed); 0, the default,
    /// seeds from the time.
    int getRandomSeed() const { return m_random_seed; }
    /// Whether the network manager starts and is polled every step
    /// (networking), false by default.
    bool getNetworking() const { return m_networking; }
    /// Whether the grid is drawn as characters in the terminal the program
    /// runs in instead of in a window: the setting "display:terminal," or
    /// KESTRUNE_DISPLAY=terminal, the environment winning; a window by default.
    bool getTerminalDisplay() const { return m_display == "terminal"; }
    /// The name of the screen the game is shown on (display, or
    /// KESTRUNE_DISPLAY, the environment winning): "window" by default,
    /// "terminal", or another screen the engine has. Running headless wins
    /// over it.
    const std::string& getDisplay() const { return m_display; }
    /// @name Terminal key holds
    /// In a terminal that reports only presses, how long a key counts as held
    /// after its press, and after each of its auto-repeats, in milliseconds.
    /// @{

    /// The hold after a press (terminal_key_hold), 550 by default.
    int getTerminalKeyHold() const { return m_terminal_key_hold; }
    /// The hold after each auto-repeat (terminal_repeat_hold), 120 by default.
    int getTerminalRepeatHold() const { return m_terminal_repeat_hold; }
    /// @}
    /// The number of steps after which the game loop closes the game as a
    /// window's close button does (max_steps): for headless runs that must
    /// end by themselves. 0, the default, or less: no limit.
    int getMaxSteps() const { return m_max_steps; }

    /// The settings' controls for a game's action, the value of
    /// "action_NAME" as written (see Control::listFromText); empty when the
    /// settings leave the action as the game declares it.
    std::string getActionControls(const std::string& action) const;
    /// The actions that the settings bind, by name, in the order written.
    std::vector<std::string> getBoundActions() const;

private:
    Config() = default;

    // The value of key in the configuration text; empty when it is missing.
    std::string lookUp(const char* key) const;

    void loadInt(const char* key, int& field) const;
    void loadSize(const char* key, int& field) const;
    void loadFontScale();
    void loadBool(const char* key, bool& field) const;
    void loadText(const char* key, std::string& field) const;
    void loadBackgroundColor();
    void loadWindowStyle();
    void loadDisplay();

    std::string m_config_text;
    std::string m_overrides;
    int m_window_horizontal_pixels = 1024;
    int m_window_vertical_pixels = 768;
    int m_window_horizontal_chars = 80;
    int m_window_vertical_chars = 24;
    int m_window_style = 5;
    Color m_window_background_color = BLACK;
    int m_frame_time = 33;
    float m_font_scale = 2.0f;
    std::string m_window_title = "Kestrune";
    bool m_show_mouse = false;
    bool m_headless = false;
    std::string m_font_file = "ks-font.ttf";
    std::string m_log_file = "kestrune.log";
    int m_random_seed = 0;
    bool m_networking = false;
    std::string m_display = "window";
    // Longer than a keyboard's usual delay before it repeats a held key
    // (250 to 500 ms), so that a held key is not let go before its first
    // repeat; once it repeats, every 30 ms or so, a short wait suffices.
    int m_terminal_key_hold = 550;
    int m_terminal_repeat_hold = 120;
    int m_max_steps = 0;
    // Read and kept, but no part of the engine uses them: the scene graph is
    // the simple one.
    int m_quadtree_threshold = 1;
    int m_quadtree_depth = 10;
    int m_grid_width = 20;
    int m_grid_height = 8;
};

} // namespace ks
