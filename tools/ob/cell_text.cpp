/*
 * Converts field values to cell text and back, and words the reason when a text is refused. Names
 * go byte by byte between code page 437 and UTF-8, with escapes for bytes that would not survive
 * as text. Values are numbers, or for coded kinds the text of a table entry, where codeTable()
 * decides which kinds are coded and positionOfCode() and codeOfPosition() translate between stored
 * codes and table positions. Refusals carry no value and read as the end of a sentence, to be put
 * after the quoted cell.
 */
#include "cell_text.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "charset/cp437.h"
#include "data/armor_rules.h"
#include "data/codes.h"
#include "data/layout.h"
#include "data/text.h"

namespace ob {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// A message quotes the start of a long cell only: the rest would flood the terminal.
constexpr std::size_t kQuoted = 40;

// High half first: byte 0x1B gives \x1B.
std::string hexEscape(std::uint8_t byte) {
  return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// False for an empty text, and for signs, blanks and points, so "-1" or "1.5" is not taken as a
// number.
bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// Table texts compare with runs of blanks as one blank and letters in any case, so "june 1941"
// finds "June   1941".
std::string folded(std::string_view text) {
  std::string out;
  for (char c : data::trim(text)) {
    // Trimming has removed the outer blanks; this drops each blank that follows another.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

struct CodeTable {
  const std::string* texts;
  int count;
  const char* what;  // "a nationality"
};

// No table means that the kind holds plain numbers, which both valueCell and parseValueCell rely
// on.
std::optional<CodeTable> codeTable(Kind kind) {
  switch (kind) {
    case Kind::UnitClass:
      return CodeTable{data::unitClassTable().data(), data::kUnitClassCount, "a unit class"};
    case Kind::Nationality:
      return CodeTable{data::nationalityTable().data(), data::kNationalityCount, "a nationality"};
    case Kind::Date:
      return CodeTable{data::dateTable().data(), data::kDateCount, "a date"};
    case Kind::FormationType:
      return CodeTable{data::formationTypeTable().data(), data::kFormationTypeCount,
                       "a formation type"};
    default:
      return std::nullopt;
  }
}

// A table's texts as `folded` gives them, made once per table: a whole import compares
// thousands of cells with them.
const std::vector<std::string>& foldedTexts(Kind kind, const CodeTable& table) {
  const auto make = [&] {
    std::vector<std::string> out;
    for (int p = 0; p < table.count; ++p) out.push_back(folded(table.texts[p]));
    return out;
  };
  // Each case has a static of its own. A single shared one would keep the texts of whichever kind
  // was asked for first and hand them out for the others.
  switch (kind) {
    case Kind::UnitClass: {
      static const auto texts = make();
      return texts;
    }
    case Kind::Nationality: {
      static const auto texts = make();
      return texts;
    }
    case Kind::Date: {
      static const auto texts = make();
      return texts;
    }
    default: {  // the formation types, the last coded kind
      static const auto texts = make();
      return texts;
    }
  }
}

// The table position of a stored code, for the codes that have one.
std::optional<int> positionOfCode(Kind kind, int code, int count) {
  // Dates have codes that differ from their table positions; for the other coded kinds code and
  // position are the same, as long as the code lies within the table.
  if (kind == Kind::Date) return data::datePositionOfCode(code);
  if (code >= 0 && code < count) return code;
  return std::nullopt;
}

// The reverse of positionOfCode, for a position already known to be in the table.
int codeOfPosition(Kind kind, int position) {
  return kind == Kind::Date ? data::dateCodeOfPosition(position) : position;
}

}  // namespace

std::string nameCell(const data::Name& name) {
  const std::string_view bytes = data::trimRight(name.view());
  std::string out;
  // Characters beyond ASCII and escapes take more than one byte, so this is only a first guess at
  // the size.
  out.reserve(bytes.size() + 8);
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == 0x00 || byte == 0xFF) {
      out += hexEscape(byte);
    } else if (c == '\\') {
      // Doubled, so that a name which really contains \x41 is not read back as the letter A.
      out += "\\\\";
    } else {
      charset::appendUtf8(out, charset::cp437ToUnicode(byte));
    }
  }
  return out;
}

// Decodes the cell into raw bytes, with at as the read position. Stops at the first thing it
// cannot decode, or as soon as the name is seen to be too long.
Parsed<data::Name> parseNameCell(std::string_view cell) {
  std::string bytes;
  std::size_t at = 0;
  while (at < cell.size()) {
    if (cell[at] == '\\') {
      if (at + 1 < cell.size() && cell[at + 1] == '\\') {
        bytes += '\\';
        at += 2;
        continue;
      }
      // The length test comes first, so both digits exist before they are read. \x5C gives 5 and
      // 12, thus 5 * 16 + 12 = 92; \x5 at the end of a cell is refused.
      const auto high =
          at + 3 < cell.size() && cell[at + 1] == 'x' ? hexDigit(cell[at + 2]) : std::nullopt;
      const auto low = high ? hexDigit(cell[at + 3]) : std::nullopt;
      if (!low) {
        return {std::nullopt, "has an unknown escape at character " + std::to_string(at + 1) +
                                  " (a backslash is \\\\, a byte \\xHH)"};
      }
      bytes += static_cast<char>(*high * 16 + *low);
      at += 4;
      continue;
    }
    // nextUtf8 moves at past the character, so its start is kept for quoting it in the message.
    const std::size_t start = at;
    const std::optional<char32_t> c = charset::nextUtf8(cell, at);
    if (!c) return {std::nullopt, "is not UTF-8 text"};
    const std::optional<std::uint8_t> byte = charset::cp437FromUnicode(*c);
    if (!byte) {
      return {std::nullopt,
              "has " + quotedCell(cell.substr(start, at - start)) + ", which code page 437 lacks"};
    }
    bytes += static_cast<char>(*byte);
    // Too long already: the rest of a huge cell need not be read.
    if (bytes.size() > static_cast<std::size_t>(data::Name::kLength)) break;
  }
  // Tested again after the loop, because escapes continue past the check inside it. Exactly 15
  // bytes are accepted; the length counts decoded bytes, so \xFF is one.
  if (bytes.size() > static_cast<std::size_t>(data::Name::kLength)) {
    return {std::nullopt, "is longer than 15 characters"};
  }
  return {data::Name(bytes), {}};
}

// A code without a table entry falls through to its number, which parseValueCell reads back as the
// same code.
std::string valueCell(Kind kind, int value) {
  if (const auto table = codeTable(kind)) {
    if (const auto position = positionOfCode(kind, value, table->count)) {
      return table->texts[*position];
    }
  }
  return std::to_string(value);
}

// Digits are tried first, so a coded field also takes a bare code, limited by highest and not by
// the size of its table.
Parsed<int> parseValueCell(Kind kind, std::string_view cell, int highest) {
  if (allDigits(cell)) {
    const int value = data::leadingNumber(cell);  // saturates, so a long number is too big
    // The limit itself is allowed: with 255, the cell 255 passes and 256 is refused.
    if (value > highest) return {std::nullopt, "is above " + std::to_string(highest)};
    return {value, {}};
  }
  const auto table = codeTable(kind);
  if (!table) return {std::nullopt, "is not a number"};
  // Folded in the same way as the table's texts, so a plain comparison is enough.
  const std::string wanted = folded(cell);
  const std::vector<std::string>& texts = foldedTexts(kind, *table);
  for (int p = 0; p < table->count; ++p) {
    // The first match wins if two entries fold to the same text. The position is turned back into
    // the stored code, which matters for dates.
    if (texts[static_cast<std::size_t>(p)] == wanted) return {codeOfPosition(kind, p), {}};
  }
  return {std::nullopt, std::string("is not ") + table->what};
}

// Only armor values against AP are scaled, by a factor that depends on slot and element; other
// kinds, and facings without a factor, stop at the largest byte.
int highestValue(Kind kind, int slot, int element) {
  if (kind != Kind::ArmorVsAp) return data::kByteMax;
  const float k = data::armorFactor(slot, element);
  if (k == data::factor::kNone) return data::kByteMax;
  // The largest value whose byte still fits: at or a little above what the top byte shows as.
  int v = data::scaleUp(data::kByteMax, k);
  while (data::fitsInByte(data::scaleDown(v + 1, k))) ++v;
  // The loop ended because v + 1 no longer scales down into a byte, so v is the last value that
  // can be stored.
  return v;
}

std::string quotedCell(std::string_view cell) {
  // A number of more than 40 digits is not returned here; it is quoted and cut like other long
  // text.
  if (allDigits(cell) && cell.size() <= kQuoted) return std::string(cell);
  std::string out = "'";
  std::size_t at = 0;
  for (std::size_t shown = 0; at < cell.size(); ++shown) {
    // Counts characters, not bytes, and is reached only while text is left, so a cell of exactly
    // 40 characters is shown whole.
    if (shown == kQuoted) return out + "'... (" + std::to_string(cell.size()) + " bytes)";
    const std::size_t start = at;
    const std::optional<char32_t> c = charset::nextUtf8(cell, at);
    if (!c) {
      // Takes one byte and moves on by one, so broken text still comes to an end and the
      // characters after it are read normally.
      out += hexEscape(static_cast<std::uint8_t>(cell[at++]));
    } else if (*c < 0x20 || *c == 0x7F || (*c >= 0x80 && *c < 0xA0)) {
      // These characters all lie below 0xA0, so the value fits in the one byte that the escape
      // shows.
      out += hexEscape(static_cast<std::uint8_t>(*c));
    } else {
      out += cell.substr(start, at - start);
    }
  }
  return out + "'";
}

}  // namespace ob
