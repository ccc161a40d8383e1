#pragma once
// Two sets of tables compared field by field, and two files' bytes that no changed field
// accounts for, as the diff and a dry-run import print them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"

namespace ob {

struct FieldChange {
  const char* record;  // "unit", "weapon", "formation"
  int slot;
  std::string name;    // the record's name before, as its cell
  std::string header;  // "ArmorVsAp1"
  std::string before;  // the cells, as export writes them
  std::string after;
  std::size_t offset = 0;  // the field's bytes in a file: a name's 15, any other field's one
  std::size_t length = 1;
};

// Every field whose value differs, tables in file order (units, weapons, formations), slots in
// order, fields in record order. Armour compares as shown (scaled).
std::vector<FieldChange> compareTables(const data::Tables& a, const data::Tables& b);

// " (Front Hull)" for an armour column ("ArmorVsAp1", "ArmorVsHeat1"), "" for any other.
std::string facingOf(std::string_view header);

// unit 14 "Pz IVH" ArmorVsAp1 (Front Hull): 80 -> 90 (names in quotes on both sides of the
// arrow too; armour with its facing).
std::string changeLine(const FieldChange& change);
// The header of the CSV form and one change as a row of it.
std::vector<std::string> changeCsvHeader();
std::vector<std::string> changeCsvCells(const FieldChange& change);

// Consecutive differing bytes of one kind: not modelled, bytes of a field whose value is the
// same in both files (a name's bytes after its end, a HEAT byte of 0 that loads as its AP
// value), or bytes past the end of the shorter file.
struct ByteRange {
  enum class Kind { NotModelled, SameValue, OnlyInA, OnlyInB };
  std::size_t first;
  std::size_t last;
  std::string what;  // "not modelled", "unit 3 Name, same value", "only in B"
  Kind kind = Kind::NotModelled;
  bool isName = false;  // of a same-value range: name padding, else a filled HEAT byte

  std::size_t size() const { return last - first + 1; }
};

// The bytes of a and b that differ and belong to no field in `changes`; where the lengths
// differ, the bytes only one file has make a last range.
std::vector<ByteRange> unexplainedBytes(std::span<const std::uint8_t> a,
                                        std::span<const std::uint8_t> b,
                                        const std::vector<FieldChange>& changes);

// The one line that sums the same-value ranges, "" when there are none: "622 bytes changed
// without changing a value: name padding after the end, filled HEAT bytes; --bytes lists
// them".
std::string sameValueSummary(const std::vector<ByteRange>& ranges);

// bytes 7000-7010 differ (not modelled) / byte 9266 differs (unit 1 Name, same value)
std::string rangeLine(const ByteRange& range);
// As a row of the CSV form: "bytes", no slot, the kind in the name column, the offsets as the
// field.
std::vector<std::string> rangeCsvCells(const ByteRange& range);

}  // namespace ob
