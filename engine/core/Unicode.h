#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ks {

/// @name Unicode text
/// Cells hold Unicode code points; text and sprite files come as UTF-8.
/// A cell holds exactly one character that takes one terminal column, so the
/// engine tells those apart from the ones that take two (East Asian wide and
/// fullwidth characters) and none (combining marks and other zero-width
/// characters), which no single cell can show.
/// @{

/// The mark drawn for a character that cannot be shown in one cell: U+FFFD.
constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

/// Decodes strict UTF-8 (no overlong forms, surrogates or values beyond
/// U+10FFFF) into code points; false at the first malformed sequence, with
/// its byte offset in badOffset when given. codePoints then holds the code
/// points before it.
bool decodeUtf8(std::string_view text, std::u32string& codePoints, std::size_t* badOffset = nullptr);

/// Decodes UTF-8, each byte of a malformed sequence becoming
/// REPLACEMENT_CHARACTER; *hadErrors tells whether any did.
std::u32string decodeUtf8Lenient(std::string_view text, bool* hadErrors = nullptr);

/// Appends the UTF-8 form of a code point; a value that is no code point
/// (a surrogate or beyond U+10FFFF) appends REPLACEMENT_CHARACTER.
void appendUtf8(std::string& text, char32_t codePoint);

/// The UTF-8 form of code points.
std::string encodeUtf8(std::u32string_view codePoints);

/// How many code points UTF-8 text holds, a malformed byte counting as one.
std::size_t codePointCount(std::string_view text);

/// The terminal columns a character takes: 2 for East Asian wide and
/// fullwidth characters, 0 for combining marks and zero-width characters,
/// 1 for every other (controls included, which the engine passes on as they
/// are). Values that are no code point take 1.
int terminalColumns(char32_t codePoint);

/// Whether the value is a Unicode scalar value (no surrogate, at most
/// U+10FFFF).
bool isCodePoint(char32_t value);

/// Whether the character fills exactly one cell: a code point that takes one
/// terminal column.
inline bool fitsOneCell(char32_t codePoint) { return isCodePoint(codePoint) && terminalColumns(codePoint) == 1; }

/// A char widened to a code point as a byte of Latin-1, so that a char above
/// 127 (negative where char is signed) names the character it always drew.
inline char32_t codePointOfByte(char character) { return static_cast<unsigned char>(character); }
/// @}

} // namespace ks
