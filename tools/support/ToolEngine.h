#pragma once

#include <string>

// Starts the engine for a measuring tool the way the game's program starts
// it. The log goes to KESTRUNE_LOG, or to "<tool>.log" in the temporary
// folder, and the high scores to KESTRUNE_SCORES or a file there that no
// game fills; a headless run gets a configuration of its own there that only
// turns the window off (every other setting keeps its default). The log
// keeps only errors and flushes every line. 0 when the engine started; -1
// after saying so on standard error and stopping what had started.
int startToolEngine(const std::string& tool, bool headless);
