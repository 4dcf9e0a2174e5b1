#include "engine/presentation/BoxDrawing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace ks {

namespace {

constexpr char32_t FIRST_LINE = U'\u2500';
constexpr char32_t LAST_LINE = U'\u257F';
constexpr char32_t FIRST_BLOCK = U'\u2580';
constexpr char32_t LAST_BLOCK = U'\u259F';

// The arms of each box-drawing character from U+2500 on, as four digits for
// the arms left, up, right and down: 0 none, 1 light, 2 heavy, 3 double. The
// rounded corners are drawn as square ones; the diagonals (0000) are left
// to the font.
constexpr const char* ARMS[] = {
    "1010", "2020", "0101", "0202", "1010", "2020", "0101", "0202", // U+2500
    "1010", "2020", "0101", "0202", "0011", "0021", "0012", "0022", // U+2508
    "1001", "2001", "1002", "2002", "0110", "0120", "0210", "0220", // U+2510
    "1100", "2100", "1200", "2200", "0111", "0121", "0211", "0112", // U+2518
    "0212", "0221", "0122", "0222", "1101", "2101", "1201", "1102", // U+2520
    "1202", "2201", "2102", "2202", "1011", "2011", "1021", "2021", // U+2528
    "1012", "2012", "1022", "2022", "1110", "2110", "1120", "2120", // U+2530
    "1210", "2210", "1220", "2220", "1111", "2111", "1121", "2121", // U+2538
    "1211", "1112", "1212", "2211", "1221", "2112", "1122", "2221", // U+2540
    "2122", "2212", "1222", "2222", "1010", "2020", "0101", "0202", // U+2548
    "3030", "0303", "0031", "0013", "0033", "3001", "1003", "3003", // U+2550
    "0130", "0310", "0330", "3100", "1300", "3300", "0131", "0313", // U+2558
    "0333", "3101", "1303", "3303", "3031", "1013", "3033", "3130", // U+2560
    "1310", "3330", "3131", "1313", "3333", "0011", "1001", "1100", // U+2568
    "0110", "0000", "0000", "0000", "1000", "0100", "0010", "0001", // U+2570
    "2000", "0200", "0020", "0002", "1020", "0102", "2010", "0201", // U+2578
};
static_assert(sizeof(ARMS) / sizeof(ARMS[0]) == LAST_LINE - FIRST_LINE + 1, "one entry per character");

enum Arm { LEFT, UP, RIGHT, DOWN };
enum Style { NONE = 0, LIGHT = 1, HEAVY = 2, DOUBLE = 3 };

// How many dashes the dashed lines have; 0 for solid ones.
int dashesOf(char32_t character) {
    if (character >= U'\u2504' && character <= U'\u2507')
        return 3;
    if (character >= U'\u2508' && character <= U'\u250B')
        return 4;
    if (character >= U'\u254C' && character <= U'\u254F')
        return 2;
    return 0;
}

struct LineWidths {
    float light;
    float heavy;
    // Half the width an arm of each style covers across its direction.
    float halfSpan(int style) const {
        switch (style) {
        case LIGHT: return light / 2.0f;
        case HEAVY: return heavy / 2.0f;
        case DOUBLE: return light * 1.5f;
        default: return 0.0f;
        }
    }
};

// Adds the strokes of one arm: from the cell's edge to just past its
// middle (so that the arms of a corner or a junction overlap there), cut
// into dashes for a dashed line.
void addArm(int arm, int style, int dashes, float reach, float width, float height, const LineWidths& widths,
            std::vector<BoxDrawing::Rectangle>& out) {
    const bool across = arm == LEFT || arm == RIGHT;
    const float length = across ? width : height;
    const float middle = length / 2.0f;
    float from = arm == LEFT || arm == UP ? 0.0f : middle - reach;
    float to = arm == LEFT || arm == UP ? middle + reach : length;
    if (dashes > 0) {
        // A dashed line is drawn whole by its two arms together, the left or
        // upper arm drawing all of it.
        if (arm == RIGHT || arm == DOWN)
            return;
        from = 0.0f;
        to = length;
    }
    const float centre = across ? height / 2.0f : width / 2.0f;
    // The strokes' offsets from the middle line, and their widths.
    float offsets[2] = {0.0f, 0.0f};
    int strokes = 1;
    float stroke = style == HEAVY ? widths.heavy : widths.light;
    if (style == DOUBLE) {
        offsets[0] = -widths.light;
        offsets[1] = widths.light;
        strokes = 2;
    }
    const int pieces = dashes > 0 ? dashes : 1;
    const float pitch = (to - from) / static_cast<float>(pieces);
    const float gap = dashes > 0 ? pitch / 3.0f : 0.0f;
    for (int s = 0; s < strokes; ++s) {
        const float low = centre + offsets[s] - stroke / 2.0f;
        const float high = low + stroke;
        for (int piece = 0; piece < pieces; ++piece) {
            const float start = from + pitch * static_cast<float>(piece) + gap / 2.0f;
            const float end = start + pitch - gap;
            if (across)
                out.push_back({start, low, end, high, 1.0f});
            else
                out.push_back({low, start, high, end, 1.0f});
        }
    }
}

void lineShape(char32_t character, float width, float height, std::vector<BoxDrawing::Rectangle>& out) {
    const char* arms = ARMS[character - FIRST_LINE];
    const float light = std::max(1.0f, std::round(std::min(width, height) / 8.0f));
    const LineWidths widths{light, light * 2.0f};
    float reach = 0.0f;
    for (int arm = LEFT; arm <= DOWN; ++arm)
        reach = std::max(reach, widths.halfSpan(arms[arm] - '0'));
    const int dashes = dashesOf(character);
    for (int arm = LEFT; arm <= DOWN; ++arm) {
        const int style = arms[arm] - '0';
        if (style != NONE)
            addArm(arm, style, dashes, reach, width, height, widths, out);
    }
}

void blockShape(char32_t character, float width, float height, std::vector<BoxDrawing::Rectangle>& out) {
    auto eighthsDown = [&](float eighths) { return height * eighths / 8.0f; };
    auto eighthsAcross = [&](float eighths) { return width * eighths / 8.0f; };
    const int index = static_cast<int>(character - FIRST_BLOCK);
    if (character == U'▀') {
        out.push_back({0.0f, 0.0f, width, eighthsDown(4), 1.0f});
    } else if (character >= U'▁' && character <= U'█') {
        // Lower one eighth to the full block.
        out.push_back({0.0f, height - eighthsDown(static_cast<float>(index)), width, height, 1.0f});
    } else if (character >= U'▉' && character <= U'▏') {
        // Left seven eighths down to one eighth.
        out.push_back({0.0f, 0.0f, eighthsAcross(static_cast<float>(16 - index)), height, 1.0f});
    } else if (character == U'▐') {
        out.push_back({eighthsAcross(4), 0.0f, width, height, 1.0f});
    } else if (character >= U'░' && character <= U'▓') {
        out.push_back({0.0f, 0.0f, width, height, 0.25f * static_cast<float>(index - 0x10)});
    } else if (character == U'▔') {
        out.push_back({0.0f, 0.0f, width, eighthsDown(1), 1.0f});
    } else if (character == U'▕') {
        out.push_back({width - eighthsAcross(1), 0.0f, width, height, 1.0f});
    } else {
        // Quadrants, U+2596 on: upper left 1, upper right 2, lower left 4,
        // lower right 8.
        static constexpr int QUADRANTS[] = {4, 8, 1, 13, 9, 7, 11, 2, 6, 14};
        const int quadrants = QUADRANTS[index - 0x16];
        const float midX = width / 2.0f, midY = height / 2.0f;
        if (quadrants & 1)
            out.push_back({0.0f, 0.0f, midX, midY, 1.0f});
        if (quadrants & 2)
            out.push_back({midX, 0.0f, width, midY, 1.0f});
        if (quadrants & 4)
            out.push_back({0.0f, midY, midX, height, 1.0f});
        if (quadrants & 8)
            out.push_back({midX, midY, width, height, 1.0f});
    }
}

} // namespace

bool BoxDrawing::draws(char32_t character) {
    if (character >= FIRST_BLOCK && character <= LAST_BLOCK)
        return true;
    return character >= FIRST_LINE && character <= LAST_LINE &&
           std::string_view(ARMS[character - FIRST_LINE]) != "0000";
}

void BoxDrawing::shape(char32_t character, float width, float height, std::vector<Rectangle>& out) {
    out.clear();
    if (!draws(character))
        return;
    if (character >= FIRST_BLOCK)
        blockShape(character, width, height, out);
    else
        lineShape(character, width, height, out);
}

} // namespace ks
