#pragma once
// A field's value as the text of a CSV cell, and back with the reason a text is refused.

#include <optional>
#include <string>
#include <string_view>

#include "columns.h"
#include "data/name.h"

namespace ob {

// A value read from a cell, or why it cannot be one ("is above 255").
template <class T>
struct Parsed {
  std::optional<T> value;
  std::string why;
};

// Each byte as its code page 437 glyph in UTF-8, trailing blanks cut; NUL and 0xFF (no visible
// glyph) as \x00 and \xFF, a backslash as \\, so that every name reads back byte for byte.
std::string nameCell(const data::Name& name);
// Up to 15 characters that code page 437 has, or the escapes above; padded with blanks.
Parsed<data::Name> parseNameCell(std::string_view cell);

// A coded field's table text where its code has an entry ("German", "June   1941"), otherwise
// the number; numbers as decimals.
std::string valueCell(Kind kind, int value);
// A number (digits only) up to `highest`, or for a coded field also a table text (blank runs
// and letter case aside).
Parsed<int> parseValueCell(Kind kind, std::string_view cell, int highest);

// The largest value a field of a slot may hold: a byte, or what a scaled facing's byte shows.
int highestValue(Kind kind, int slot, int element);

// The text of a cell quoted for a message: digits as they are, anything else in '...', with
// control characters and bytes that are not UTF-8 as \xHH so none reaches the terminal; of a
// long cell only its first 40 characters and its size.
std::string quotedCell(std::string_view cell);

}  // namespace ob
