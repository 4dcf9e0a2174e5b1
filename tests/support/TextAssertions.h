#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kstest {

// Whether the text contains the part, with the text shown when it matters.
inline testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos)
        return testing::AssertionSuccess() << "'" << part << "' found in:\n" << text;
    return testing::AssertionFailure() << "'" << part << "' not found in:\n" << text;
}

// Whether the first part occurs, and the second part occurs after it.
inline testing::AssertionResult containsInOrder(const std::string& text, const std::string& first,
                                                const std::string& second) {
    const auto at = text.find(first);
    if (at != std::string::npos && text.find(second, at + first.size()) != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "'" << first << "' then '" << second << "' not found in:\n" << text;
}

// How many times the part occurs in the text.
inline int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The text's last line, without its line end.
inline std::string lastLine(const std::string& text) {
    std::string body = text;
    if (!body.empty() && body.back() == '\n')
        body.pop_back();
    return body.substr(body.find_last_of('\n') + 1);
}

} // namespace kstest
