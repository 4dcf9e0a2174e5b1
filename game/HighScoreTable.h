#pragma once

#include <string>
#include <vector>

namespace shooter {

// The ten best scores, best first, each with the date it was made. Equal
// scores keep the order in which they came: an older score holds its place
// against a new one of the same value.
class HighScoreTable {
public:
    static constexpr int SIZE = 10;
    // The first line of the file, which tells it apart from any other text.
    static constexpr const char* MAGIC = "kestrune high scores 1";

    struct Entry {
        int score = 0;
        // The local date, as YYYY-MM-DD.
        std::string date;
        bool operator==(const Entry&) const = default;
    };

    // Puts the score in its place when it is among the ten best, pushing the
    // last out of a full table. The score's place (0 for the best), or -1
    // when it is not among the ten best.
    int enter(int score, const std::string& date);

    const std::vector<Entry>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }

    // The file's text: the magic line, then a "score date" line for each
    // entry, best first.
    std::string toText() const;
    // Takes the entries from a file's text, in any order, as long as every
    // line is well formed and there are at most ten. 0, or -1 with the table
    // left as it was and the reason in error.
    int parse(const std::string& text, std::string& error);

    // Whether the text is a calendar date written as YYYY-MM-DD.
    static bool isDate(const std::string& text);

private:
    std::vector<Entry> m_entries;
};

} // namespace shooter
