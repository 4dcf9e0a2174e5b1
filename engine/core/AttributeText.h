#pragma once

#include <string>

// Attribute text: one line of "key:value," elements, used for the
// configuration file and for the serialised state of objects, animations and
// view objects. Whitespace is not part of the format: it is removed from the
// whole text before parsing, so keys and values never contain any. Empty
// elements are skipped; within an element, runs of ":" separate the key from
// the value and anything after a further ":" is dropped; an element without
// ":" has an empty value; an element made only of ":" ends the parse.

namespace ks {

class Path;

// The value of the first element whose key equals key, or an empty text.
// A non-empty text is parsed and the parse is kept; an empty text looks the
// key up in the parse kept from the last non-empty text. Readers with many
// keys parse once and then pass an empty text for every further key. Not for
// use from more than one thread.
std::string match(std::string text, std::string key);

// Number and flag texts for writers of attribute text.
std::string toString(int value);
// Six significant digits, no trailing zeros, exponent form for very large or
// very small magnitudes (printf's %g).
std::string toString(float value);
std::string toString(bool value);
// Every point as "x y|", in order; an empty path gives an empty text.
std::string toString(const Path& path);

// The value's leading decimal number (after optional blanks, an optional
// sign, then digits), 0 when there are no digits, as readers of attribute
// text and sprite files convert numbers. Numbers beyond the int range are
// clamped to it rather than wrapped.
int toInt(const std::string& value);

} // namespace ks
