#pragma once

#include "engine/core/Manager.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ks {

/// The engine's one text log. Every line starts with the local time of day and
/// the game loop's step number. Lines written while the log is not started go
/// to standard error with the same prefixes, so nothing is lost.
class LogManager : public Manager {
public:
    /// The one instance.
    static LogManager& getInstance();
    /// Closes the log file.
    ~LogManager() override;

    /// Opens the log file (KESTRUNE_LOG, else the configured log file) afresh;
    /// -1 when it is already started or the file cannot be opened.
    int startUp() override;
    /// The log file's name: KESTRUNE_LOG, else the configured log file, in
    /// the log folder when that is set and the configured name has no folder
    /// of its own.
    static std::string fileName();
    /// The folder for a configured log file named without one (an installed
    /// game keeps its log in the user's state folder); empty, the default,
    /// leaves it in the working directory. Takes effect at the next startUp.
    void setFolder(const std::string& folder) { m_folder = folder; }
    /// Stops the manager and closes the file; later lines go to standard error.
    void shutDown() override;

    /// Lines written with a level are kept only when the level is at most this.
    void setLogLevel(int log_level);
    /// The level above which lines are dropped, 0 at the start.
    int getLogLevel() const { return m_log_level; }
    /// Flushes the destination after every line when on.
    void setFlush(bool flush) { m_do_flush = flush; }
    /// Whether the destination is flushed after every line, off at the start.
    bool getFlush() const { return m_do_flush; }

    /// Writes one printf-style line (the line end is added here) when the
    /// level is at most the log level. Returns the number of characters of the
    /// message, 0 when the line is filtered out, -1 when writing failed.
    int writeLog(int log_level, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
    /// Writes one line whatever the log level.
    int writeLog(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

private:
    LogManager();

    int writeLine(int log_level, const char* fmt, std::va_list args) __attribute__((format(printf, 3, 0)));
    std::FILE* destination() const { return m_p_file ? m_p_file : stderr; }
    void closeFile();
    // The time of day and step number that start a line, formatted again
    // only when the second or the step changes rather than for every line:
    // a traced run writes thousands of lines a second.
    const std::string& linePrefix();

    bool m_do_flush = false;
    int m_log_level = 0;
    bool m_time_prefix = true;
    bool m_step_prefix = true;
    std::FILE* m_p_file = nullptr;
    std::string m_folder;
    std::int64_t m_prefix_second = -1;
    int m_prefix_step = -1;
    std::string m_prefix;
};

} // namespace ks
