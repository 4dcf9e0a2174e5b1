#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace kstest {

// The messages of a log text: every line without its time and step prefix.
inline std::vector<std::string> logMessages(const std::string& log_text) {
    std::vector<std::string> messages;
    std::istringstream lines(log_text);
    std::string line;
    while (std::getline(lines, line)) {
        // "HH:MM:SS" then the step number right-aligned in at least four
        // columns, each followed by one blank.
        std::size_t at = line.find(' ');
        if (at == std::string::npos)
            continue;
        at = line.find_first_not_of(' ', at);
        at = line.find(' ', at);
        messages.push_back(at == std::string::npos ? std::string() : line.substr(at + 1));
    }
    return messages;
}

// Success when every expected message occurs among the log's messages, in
// this order (other messages may come between them).
inline ::testing::AssertionResult logHasInOrder(const std::string& log_text, const std::vector<std::string>& expected) {
    const std::vector<std::string> messages = logMessages(log_text);
    std::size_t next = 0;
    for (const std::string& wanted : expected) {
        while (next < messages.size() && messages[next] != wanted)
            ++next;
        if (next == messages.size())
            return ::testing::AssertionFailure() << "missing, or out of order: \"" << wanted << "\"\nlog:\n"
                                                 << log_text;
        ++next;
    }
    return ::testing::AssertionSuccess();
}

// How many of the log's messages are exactly the message.
inline int countMessage(const std::string& log_text, const std::string& message) {
    int count = 0;
    for (const std::string& line : logMessages(log_text))
        count += line == message ? 1 : 0;
    return count;
}

} // namespace kstest
