/*
 * Turns the command line into the settings that the getters hand out. parse() walks the arguments,
 * looks each option up in one table and passes its values to parseOption(), which checks and
 * stores them. usage() prints from the same table, so the accepted names and the help text stay in
 * agreement. The first failure stops the walk with its reason in error.
 */
#include "engine/app/ProgramOptions.h"

#include <algorithm>
#include <cstdlib>

namespace ks {

namespace {

// Every option once: what parses it and what the usage says of it.
struct Option {
    const char* name;
    const char* short_name; // or null
    const char* values;     // as the usage names them
    int value_count;
    const char* help;
};

// A new row also needs its own branch in parseOption(), where a name without one ends up treated
// as a replay option.
constexpr Option OPTIONS[] = {
    {"--help", "-h", "", 0, "print these options and exit"},
    {"--record", nullptr, "FILE", 1, "record the session into FILE when the program ends"},
    {"--replay", nullptr, "FILE", 1, "play FILE back at the normal speed"},
    {"--verify", nullptr, "FILE", 1, "play FILE back headless, as fast as possible, and check its facts"},
    {"--capture", nullptr, "STEP FILE", 2, "save the picture of step STEP into FILE (PNG)"},
};

const Option* findOption(const std::string& argument) {
    for (const Option& option : OPTIONS)
        if (argument == option.name || (option.short_name && argument == option.short_name))
            return &option;
    return nullptr;
}

// Accepts a whole decimal number from 0 to 1000000000. Text such as "12x" or "" is refused, and a
// number too long for strtol comes back as its limit, which the range check refuses too.
bool parseStep(const char* text, int& step) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000000000)
        return false;
    step = static_cast<int>(value);
    return true;
}

} // namespace

int ProgramOptions::parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.empty() || argument[0] != '-')
            continue;
        const Option* p_option = findOption(argument);
        if (p_option == nullptr) {
            error = "unknown option '" + argument + "'";
            return -1;
        }
        // Counts only the values really there: for "prog --capture 5", argc is 3 and i is 1, so
        // one value is passed instead of two and parseOption() refuses it.
        const int value_count = std::min(p_option->value_count, argc - 1 - i);
        if (parseOption(p_option->name, argv + i + 1, value_count, error) != 0)
            return -1;
        // Steps over the values, so a file name that begins with "-" is not read as an option.
        i += value_count;
    }
    return 0;
}

int ProgramOptions::parseOption(const std::string& name, const char* const* values, int value_count,
                                std::string& error) {
    if (name == "--help") {
        m_help = true;
        return 0;
    }
    if (name == "--capture") {
        if (value_count < 2 || !parseStep(values[0], m_capture_step) || values[1][0] == '\0') {
            error = "--capture needs a step number and a file name";
            return -1;
        }
        m_capture_file = values[1];
        return 0;
    }
    if (m_replay_mode != NO_REPLAY) {
        error = "only one of --record, --replay and --verify may be given";
        return -1;
    }
    if (value_count < 1 || values[0][0] == '\0') {
        error = name + " needs a file name";
        return -1;
    }
    m_replay_mode = name == "--record" ? RECORD : name == "--replay" ? REPLAY : VERIFY;
    m_replay_file = values[0];
    return 0;
}

std::string ProgramOptions::usage(const std::string& program) {
    std::string text = "usage: " + program + " [OPTION]...\n";
    for (const Option& option : OPTIONS) {
        std::string names = std::string("  ") + option.name;
        if (option.short_name)
            names += std::string(", ") + option.short_name;
        if (option.value_count > 0)
            names += std::string(" ") + option.values;
        // Pads the names to 24 columns so the help texts line up, keeping at least two spaces
        // after longer names.
        names.resize(std::max<std::size_t>(names.size() + 2, 24), ' ');
        text += names + option.help + "\n";
    }
    return text;
}

} // namespace ks
