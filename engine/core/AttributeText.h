#pragma once

#include <string>
#include <string_view>
#include <vector>

// Attribute text: one line of "key:value," elements, used for the
// configuration file and for the serialised state of objects, animations and
// view objects. Whitespace is not part of the format: it is removed from the
// whole text before parsing, so keys and values never contain any. Empty
// elements are skipped; within an element, runs of ":" separate the key from
// the value and anything after a further ":" is dropped; an element without
// ":" has an empty value; an element made only of ":" ends the parse.

namespace ks {

/// The value of the first element whose key equals key, or an empty text.
/// A non-empty text is parsed and the parse is kept; an empty text looks the
/// key up in the parse kept from the last non-empty text. Readers with many
/// keys parse once and then pass an empty text for every further key. Not for
/// use from more than one thread.
std::string match(const std::string& text, const std::string& key);

/// What match("", key) gives, trace lines included, as a view into the kept
/// parse (valid until the next parse) and without a string made of the key:
/// for readers that look up many keys in one parse.
std::string_view matchParsed(std::string_view key);

/// Parses text for later lookups with an empty text, as match() does; an
/// empty text, too, replaces the kept parse (by one without elements), so a
/// reader never looks up the elements of some earlier text.
void parseAttributes(const std::string& text);

/// One element of a parse: its key and its value, as views into the kept
/// parse, valid until the next parse.
struct AttributeItem {
    std::string_view key;   ///< The text before the first ":".
    std::string_view value; ///< The text after the ":"s, up to any further ":".
};
/// Every element of the parse kept by match(), in text order, duplicate keys
/// included: for readers of keys that are not known in advance. The list is
/// kept too, valid until the next call or parse.
const std::vector<AttributeItem>& parsedAttributes();

/// The value that match() would give for the key in text, but with the
/// whitespace within and around the value kept: for values whose blanks carry
/// meaning. The kept parse is not touched.
std::string matchKeepingBlanks(const std::string& text, const std::string& key);

/// @name Number and flag texts
/// Number and flag texts for writers of attribute text.
/// @{

/// The decimal digits, with a "-" for a negative value.
std::string toString(int value);
/// Six significant digits, no trailing zeros, exponent form for very large or
/// very small magnitudes (printf's %g).
std::string toString(float value);
/// "true" or "false".
std::string toString(bool value);
/// @}

/// The value's leading decimal number (after optional blanks, an optional
/// sign, then digits), 0 when there are no digits, as readers of attribute
/// text and sprite files convert numbers. Numbers beyond the int range are
/// clamped to it rather than wrapped.
int toInt(const std::string& value);

/// The value's leading real number, read as atof reads it, into number;
/// false, leaving number alone, when it is not a finite float ("nan", "inf",
/// or beyond the float range).
bool toFiniteFloat(const std::string& value, float& number);

} // namespace ks
