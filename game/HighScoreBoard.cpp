#include "game/HighScoreBoard.h"

#include "engine/core/LogManager.h"
#include "engine/core/PlatformTime.h"
#include "engine/presentation/DisplayManager.h"

#include <cstdio>
#include <utility>

namespace {

// Where the fields of an entry start within its cells: "10 12345 2026-12-15".
const float SCORE_OFFSET = 3.0f;
const int SCORE_DIGITS = 5;
const float DATE_OFFSET = 9.0f;

// Some date has to go with the score; this one shows that it is not real.
const char* const NO_DATE = "1970-01-01";

void drawEntry(ks::Vector left, int place, const HighScoreTable::Entry& entry) {
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    char text[16];
    std::snprintf(text, sizeof text, "%2d", place);
    display.drawText(left, text, ks::JUSTIFY_LEFT, ks::CYAN);
    std::snprintf(text, sizeof text, "%*d", SCORE_DIGITS, entry.score);
    display.drawText(left + ks::Vector(SCORE_OFFSET, 0.0f), text, ks::JUSTIFY_LEFT, ks::YELLOW);
    display.drawText(left + ks::Vector(DATE_OFFSET, 0.0f), entry.date, ks::JUSTIFY_LEFT, ks::WHITE);
}

} // namespace

HighScoreBoard::HighScoreBoard(HighScoreFile file) : m_file(std::move(file)) { m_file.load(m_table); }

int HighScoreBoard::enter(int score) {
    const int place = m_table.enter(score, today());
    if (place < 0)
        return -1;
    ks::LogManager::getInstance().writeLog(2, "HighScoreBoard::enter(): Score %d is number %d.", score, place + 1);
    m_file.save(m_table);
    return place;
}

void HighScoreBoard::draw(ks::Vector top_centre) const {
    const std::vector<HighScoreTable::Entry>& entries = m_table.entries();
    const float left = top_centre.getX() - PER_ROW * ENTRY_WIDTH / 2.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i) / PER_ROW;
        const int column = static_cast<int>(i) % PER_ROW;
        const ks::Vector at(left + static_cast<float>(column * ENTRY_WIDTH),
                            top_centre.getY() + static_cast<float>(row));
        drawEntry(at, static_cast<int>(i) + 1, entries[i]);
    }
}

std::string HighScoreBoard::today() {
    ks::platform::CalendarDate date;
    if (!ks::platform::localDate(date)) {
        ks::LogManager::getInstance().writeLog("HighScoreBoard::today(): Warning! The date cannot be read.");
        return NO_DATE;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}
