#pragma once

#include "engine/core/Vector.h"
#include "game/HighScoreFile.h"
#include "game/HighScoreTable.h"

namespace shooter {

// The high scores the title screen shows: the table read from its file at
// start-up, the finished games entered with the day's date and saved, and
// two drawings of the table: the best three in a row below the title, and
// the whole table on a page of its own, with the entry of the latest game
// of this run marked.
class HighScoreBoard {
public:
    // Entries in the row below the title.
    static constexpr int PREVIEW_ENTRIES = 3;

    // Reads the table from the file (see HighScoreFile::load).
    explicit HighScoreBoard(HighScoreFile file = HighScoreFile());

    // A finished game's score: entered and saved when it is among the ten
    // best. Its place (0 for the best), or -1.
    int enter(int score);

    // Draws the best three side by side on the row of centre, centred on
    // its x: place, score and date of each. Nothing while the table is
    // empty.
    void drawPreview(ks::Vector centre) const;
    // Draws the whole table from the row of top_centre down, centred on its
    // x: a heading with the level's name, a row of column names, then one
    // row per entry with the latest game's entry marked.
    void drawTable(ks::Vector top_centre, const std::string& level) const;

    const HighScoreTable& getTable() const { return m_table; }
    const HighScoreFile& getFile() const { return m_file; }
    // The place of the entry made by the latest game entered in this run,
    // or -1 when it made none.
    int getLatest() const { return m_latest; }

    // The day's local date as YYYY-MM-DD.
    static std::string today();

private:
    HighScoreFile m_file;
    HighScoreTable m_table;
    int m_latest = -1;
};

} // namespace shooter
