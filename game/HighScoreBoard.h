#pragma once

#include "engine/core/Vector.h"
#include "game/HighScoreFile.h"
#include "game/HighScoreTable.h"

// The high scores the title screen shows: the table read from its file at
// start-up, the finished games entered with the day's date and saved, and
// the drawing of the table in rows of four below the title.
class HighScoreBoard {
public:
    // Entries in a row, and the cells each takes (the last one a gap).
    static constexpr int PER_ROW = 4;
    static constexpr int ENTRY_WIDTH = 20;

    // Reads the table from the file (see HighScoreFile::load).
    explicit HighScoreBoard(HighScoreFile file = HighScoreFile());

    // A finished game's score: entered and saved when it is among the ten
    // best. Its place (0 for the best), or -1.
    int enter(int score);

    // Draws the table from the row of top_centre down, centred on its x:
    // place, score and date of each entry, best first, four to a row.
    // Nothing is drawn while the table is empty.
    void draw(ks::Vector top_centre) const;

    const HighScoreTable& getTable() const { return m_table; }
    const HighScoreFile& getFile() const { return m_file; }

    // The day's local date as YYYY-MM-DD.
    static std::string today();

private:
    HighScoreFile m_file;
    HighScoreTable m_table;
};
