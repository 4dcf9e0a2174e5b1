/*
 * Writes formatted lines to the log file while it is open and to standard error otherwise. Both
 * writeLog forms gather their arguments and end in writeLine, which filters by level, adds the
 * prefix and picks the destination. The open file pointer alone decides where a line goes, so
 * startUp and shutDown order their messages around opening and closing it.
 */
#include "engine/core/LogManager.h"

#include "engine/core/Config.h"
#include "engine/core/LoopState.h"
#include "engine/core/PlatformTime.h"
#include "engine/core/Utility.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ks {

LogManager::LogManager() { setType("LogManager"); }

LogManager::~LogManager() { closeFile(); }

LogManager& LogManager::getInstance() {
    static LogManager log_manager;
    return log_manager;
}

std::string LogManager::fileName() {
    if (const char* from_environment = std::getenv("KESTRUNE_LOG"))
        return from_environment;
    const std::string configured = Config::getInstance().getLogFile();
    const std::string& folder = getInstance().m_folder;
    // With folder "logs", "game.log" becomes "logs/game.log", but "out/game.log" stays as it is.
    if (folder.empty() || configured.find('/') != std::string::npos)
        return configured;
    return folder + "/" + configured;
}

int LogManager::startUp() {
    // Opening again with "w" would empty the log in use, so a second start is refused.
    if (isStarted()) {
        writeLog("LogManager::startup(): Warning! LogManager already started.");
        return -1;
    }
    const std::string file_name = fileName();
    m_p_file = std::fopen(file_name.c_str(), "w");
    if (!m_p_file) {
        setStartUpFailure("cannot write the log file '" + file_name + "': " + std::strerror(errno));
        // No file is open at this point, so this line goes to standard error.
        writeLog("LogManager::startup(): Warning! Unable to open file '%s'.", file_name.c_str());
        return -1;
    }
    Manager::startUp();
    writeLog(5, "LogManager::startUp(): successfully started.");
    return 0;
}

void LogManager::shutDown() {
    Manager::shutDown();
    // Written before closeFile so that it still lands in the file.
    writeLog(5, "LogManager::shutDown(): successfully stopped.");
    closeFile();
}

void LogManager::closeFile() {
    if (m_p_file) {
        std::fclose(m_p_file);
        // Null sends later lines to standard error and makes a second close harmless.
        m_p_file = nullptr;
    }
}

void LogManager::setLogLevel(int log_level) {
    m_log_level = log_level;
    if (log_level > 1)
        writeLog("setLogLevel(): log level %d", log_level);
}

int LogManager::writeLog(int log_level, const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    const int result = writeLine(log_level, fmt, args);
    va_end(args);
    return result;
}

int LogManager::writeLog(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    // Passing the current level as the line's own means the filter never drops it.
    const int result = writeLine(m_log_level, fmt, args);
    va_end(args);
    return result;
}

const std::string& LogManager::linePrefix() {
    const std::int64_t second = platform::calendarSeconds();
    const int step = LoopState::getInstance().getStepCount();
    // Both parts must match, since either one changes the text; the starting values of -1 stand
    // for nothing cached yet.
    if (second == m_prefix_second && step == m_prefix_step)
        return m_prefix;
    m_prefix.clear();
    if (m_time_prefix)
        m_prefix += getTimeString() + " ";
    if (m_step_prefix) {
        char step_text[16];
        std::snprintf(step_text, sizeof step_text, "%4d ", step);
        m_prefix += step_text;
    }
    m_prefix_second = second;
    m_prefix_step = step;
    return m_prefix;
}

int LogManager::writeLine(int log_level, const char* fmt, std::va_list args) {
    if (log_level > m_log_level)
        return 0;
    std::FILE* out = destination();
    bool failed = std::fputs(linePrefix().c_str(), out) == EOF;
    // Only the message is counted, so "step %d" with 12 returns 7, without prefix or line end.
    const int written = std::vfprintf(out, fmt, args);
    failed |= written < 0;
    failed |= std::fputc('\n', out) == EOF;
    if (m_do_flush)
        std::fflush(out);
    return failed ? -1 : written;
}

} // namespace ks
