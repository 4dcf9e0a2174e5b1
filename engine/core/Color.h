#pragma once

namespace ks {

/// The character-cell palette. CUSTOM stands for a colour given by explicit
/// red, green and blue bytes. The values are stored as plain ints, so values
/// outside this list can occur and are handled where colours are converted.
enum Color : int {
    BLACK = 0,
    RED,
    GREEN,
    YELLOW,
    BLUE,
    MAGENTA,
    CYAN,
    WHITE,
    CUSTOM,
};

} // namespace ks
