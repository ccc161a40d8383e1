#pragma once
// Two sets of tables compared field by field, and two files' bytes that no changed field
// accounts for, as the diff and a dry-run import print them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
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
};

// Every field whose value differs, tables in file order (units, weapons, formations), slots in
// order, fields in record order. Armour compares as shown (scaled).
std::vector<FieldChange> compareTables(const data::Tables& a, const data::Tables& b);

// unit 14 "Pz IVH" ArmorVsAp1: 80 -> 90 (names in quotes on both sides of the arrow too).
std::string changeLine(const FieldChange& change);
// The header of the CSV form and one change as a row of it.
void appendChangeCsvHeader(std::string& out);
void appendChangeCsv(std::string& out, const FieldChange& change);

// Consecutive differing bytes of one kind: not modelled, bytes of a field whose value is the
// same in both files (a name's bytes after its end, a HEAT byte of 0 that loads as its AP
// value), or bytes past the end of the shorter file.
struct ByteRange {
  std::size_t first;
  std::size_t last;
  std::string what;  // "not modelled", "unit 3 Name, same value", "only in B"
};

// The bytes of a and b that differ and belong to no field in `changes`; where the lengths
// differ, the bytes only one file has make a last range.
std::vector<ByteRange> unexplainedBytes(std::span<const std::uint8_t> a,
                                        std::span<const std::uint8_t> b,
                                        const std::vector<FieldChange>& changes);

// bytes 7000-7010 differ (not modelled) / byte 9266 differs (unit 1 Name, same value)
std::string rangeLine(const ByteRange& range);
// As a row of the CSV form: "bytes", no slot, the kind in the name column, the offsets as the
// field.
void appendRangeCsv(std::string& out, const ByteRange& range);

}  // namespace ob
