/*
 * Keeps a high-score table together with its file and draws it. The constructor loads the table;
 * enter() adds a score with today's date and saves the table if the score found a place. The
 * preview and the full page both draw their rows through drawEntry(), and the place remembered by
 * enter() tells the full page which row to mark.
 */
#include "game/HighScoreBoard.h"

#include "engine/core/LogManager.h"
#include "engine/core/PlatformTime.h"
#include "engine/presentation/DisplayManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace shooter {

namespace {

// The columns of an entry's row, from its left: "10.  12345  2026-12-15".
const int PLACE_WIDTH = 3;
const int SCORE_WIDTH = 7;
const float SCORE_OFFSET = 3.0f;
const float DATE_OFFSET = 12.0f;
// The date's offset of 12 plus the ten characters of a date.
const int ENTRY_WIDTH = 22;
// Between two entries of the row below the title.
const int PREVIEW_GAP = 5;
// The latest game's mark, after its entry.
const float MARK_OFFSET = 24.0f;

// Some date has to go with the score; this one shows that it is not real.
const char* const NO_DATE = "1970-01-01";

void drawEntry(ks::Vector left, int place, const HighScoreTable::Entry& entry, ks::Color place_color) {
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    char text[16];
    // The point takes one of the three columns, so places 1 and 10 line up as " 1." and "10.".
    std::snprintf(text, sizeof text, "%*d.", PLACE_WIDTH - 1, place);
    display.drawText(left, text, ks::JUSTIFY_LEFT, place_color);
    // Right-aligned in seven columns, so that the units stand under each other.
    std::snprintf(text, sizeof text, "%*d", SCORE_WIDTH, entry.score);
    display.drawText(left + ks::Vector(SCORE_OFFSET, 0.0f), text, ks::JUSTIFY_LEFT, ks::YELLOW);
    display.drawText(left + ks::Vector(DATE_OFFSET, 0.0f), entry.date, ks::JUSTIFY_LEFT, ks::WHITE);
}

} // namespace

HighScoreBoard::HighScoreBoard(HighScoreFile file) : m_file(std::move(file)) { m_file.load(m_table); }

int HighScoreBoard::enter(int score) {
    const int place = m_table.enter(score, today());
    // Stored even when the score found no place: a negative value matches no row, which also
    // removes the mark of an earlier game.
    m_latest = place;
    if (place < 0)
        return -1;
    ks::LogManager::getInstance().writeLog(2, "HighScoreBoard::enter(): Score %d is number %d.", score, place + 1);
    m_file.save(m_table);
    return place;
}

void HighScoreBoard::drawPreview(ks::Vector centre) const {
    const std::vector<HighScoreTable::Entry>& entries = m_table.entries();
    const int shown = std::min(static_cast<int>(entries.size()), PREVIEW_ENTRIES);
    // Three entries take 3 * 22 + 2 * 5 = 76 columns and start 38 left of the centre. An empty
    // table gives -5, which does no harm as the loop then draws nothing.
    const int width = shown * ENTRY_WIDTH + (shown - 1) * PREVIEW_GAP;
    const float left = centre.getX() - static_cast<float>(width / 2);
    for (int i = 0; i < shown; ++i)
        drawEntry(ks::Vector(left + static_cast<float>(i * (ENTRY_WIDTH + PREVIEW_GAP)), centre.getY()), i + 1,
                  entries[i], ks::CYAN);
}

void HighScoreBoard::drawTable(ks::Vector top_centre, const std::string& level) const {
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    std::string heading = "HIGH SCORES   " + level;
    std::transform(heading.begin(), heading.end(), heading.begin(), [](unsigned char c) { return std::toupper(c); });
    display.drawText(top_centre, heading, ks::JUSTIFY_CENTER, ks::YELLOW);
    const float left = top_centre.getX() - static_cast<float>(ENTRY_WIDTH / 2);
    // With the heading on y 3, the column names stand on y 5 and the entries start on y 7.
    const float columns = top_centre.getY() + 2.0f;
    display.drawText(ks::Vector(left - 2.0f, columns), "PLACE", ks::JUSTIFY_LEFT, ks::CYAN);
    // Right-aligned at offset 3 + 7 = 10, the right edge of the score digits.
    display.drawText(ks::Vector(left + SCORE_OFFSET + SCORE_WIDTH, columns), "SCORE", ks::JUSTIFY_RIGHT, ks::CYAN);
    display.drawText(ks::Vector(left + DATE_OFFSET, columns), "DATE", ks::JUSTIFY_LEFT, ks::CYAN);
    const std::vector<HighScoreTable::Entry>& entries = m_table.entries();
    if (entries.empty())
        display.drawText(ks::Vector(top_centre.getX(), columns + 2.0f), "no scores yet", ks::JUSTIFY_CENTER, ks::WHITE);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Counts from 0 like m_latest; the number drawn is one higher.
        const int place = static_cast<int>(i);
        const ks::Vector row(left, columns + 2.0f + static_cast<float>(i));
        drawEntry(row, place + 1, entries[i], place == m_latest ? ks::GREEN : ks::CYAN);
        if (place == m_latest)
            display.drawText(row + ks::Vector(MARK_OFFSET, 0.0f), "<< NEW", ks::JUSTIFY_LEFT, ks::GREEN);
    }
}

std::string HighScoreBoard::today() {
    ks::platform::CalendarDate date;
    // A failed reading still gives a date, so the score can be entered.
    if (!ks::platform::localDate(date)) {
        ks::LogManager::getInstance().writeLog("HighScoreBoard::today(): Warning! The date cannot be read.");
        return NO_DATE;
    }
    char text[16];
    // Zero-padded, so a four-digit year gives ten characters, as the column expects.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

} // namespace shooter
