/*
 * Holds a short list of dated scores, best first, and turns it into text and back. enter() puts a
 * score straight into its place and cuts the list to SIZE; parse() builds a list of its own, sorts
 * it and replaces m_entries at the end, so a refused text changes nothing. enter() stores the date
 * as given: it has to be one that isDate() accepts, or parse() will refuse the text that toText()
 * makes of it.
 */
#include "game/HighScoreTable.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace shooter {

namespace {

bool allDigits(const std::string& text) {
    // std::all_of is true for an empty range, hence the separate test.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int daysInMonth(int year, int month) {
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 1900 is not. The month has to be 1 to 12, as it indexes the
    // table; isDate() tests it first.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

// The whole text as an int, with an optional minus sign and nothing else.
bool readScore(const std::string& text, int& score) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, score);
    // "12x" stops before the end and is refused, as is a number too large for an int.
    return error == std::errc() && stop == end;
}

// One "score date" line.
bool readEntry(const std::string& line, HighScoreTable::Entry& entry) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos || blank == 0)
        return false;
    // The rest of the line counts as the date, so a second blank or a trailing carriage return
    // makes it too long for isDate().
    entry.date = line.substr(blank + 1);
    return readScore(line.substr(0, blank), entry.score) && HighScoreTable::isDate(entry.date);
}

// The text's lines; the newline after the last one may be missing.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

int HighScoreTable::enter(int score, const std::string& date) {
    // The first entry strictly lower marks the place: with 900, 500, 500, 100 a new 500 gets place
    // 3, behind its equals.
    const auto place =
        std::find_if(m_entries.begin(), m_entries.end(), [score](const Entry& e) { return e.score < score; });
    // Taken before the insertion, which invalidates the iterator. When no entry is lower, the rank
    // is the number of entries: 10 in a full table, so the score is turned away.
    const int rank = static_cast<int>(place - m_entries.begin());
    if (rank >= SIZE)
        return -1;
    m_entries.insert(place, Entry{score, date});
    if (m_entries.size() > static_cast<std::size_t>(SIZE))
        m_entries.pop_back();
    return rank;
}

std::string HighScoreTable::toText() const {
    std::string text = std::string(MAGIC) + "\n";
    for (const Entry& entry : m_entries)
        text += std::to_string(entry.score) + " " + entry.date + "\n";
    return text;
}

int HighScoreTable::parse(const std::string& text, std::string& error) {
    const std::vector<std::string> lines = splitLines(text);
    if (lines.empty() || lines[0] != MAGIC) {
        error = "the first line is not \"" + std::string(MAGIC) + "\"";
        return -1;
    }
    // The magic line is not a score, so up to eleven lines pass.
    if (lines.size() - 1 > static_cast<std::size_t>(SIZE)) {
        error = "more than " + std::to_string(SIZE) + " scores";
        return -1;
    }
    std::vector<Entry> entries;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Entry entry;
        if (!readEntry(lines[i], entry)) {
            error = "line " + std::to_string(i + 1) + " is not \"score YYYY-MM-DD\"";
            return -1;
        }
        entries.push_back(entry);
    }
    // A stable sort keeps equal scores in the order of the file, where toText() put the older one
    // first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    m_entries = entries;
    return 0;
}

bool HighScoreTable::isDate(const std::string& text) {
    // The length comes first, so that the two positions tested after it exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    const std::string year = text.substr(0, 4), month = text.substr(5, 2), day = text.substr(8, 2);
    if (!allDigits(year) || !allDigits(month) || !allDigits(day))
        return false;
    const int m = std::stoi(month), d = std::stoi(day);
    // The month's range is tested before daysInMonth() uses it. 2024-02-29 passes, 2023-02-29 does
    // not.
    return m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(std::stoi(year), m);
}

} // namespace shooter
