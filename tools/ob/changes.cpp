/*
 * Compares two decoded table sets column by column, then accounts for the raw bytes that differ
 * without a changed value. The list from compareTables feeds unexplainedBytes, which uses it to
 * drop the bytes of changed fields and groups what is left into ranges. Both results can be
 * printed as lines or as CSV rows of the same six columns.
 */
#include "changes.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

#include "byte_map.h"
#include "cell_text.h"
#include "columns.h"
#include "csv_text.h"
#include "data/records.h"

namespace ob {

namespace {

// The name field is built without a byte accessor, so a name is taken from the record itself and
// any other column goes through value().
template <class Record>
std::string cellOf(const Column<Record>& c, const Record& r) {
  return c.isName() ? nameCell(r.Name) : valueCell(c.field->kind, c.value(r));
}

template <class Record>
bool sameValue(const Column<Record>& c, const Record& a, const Record& b) {
  return c.isName() ? a.Name == b.Name : c.value(a) == c.value(b);
}

std::string quotedName(const std::string& cell) {
  return "\"" + cell + "\"";
}

}  // namespace

// The header must be exactly one character longer than the prefix, which also guarantees that
// back() has something to read. "ArmorVsAp1" gives facing 1 and so entry 0 of the facing names. A
// last character outside the facing range falls through to the empty string.
std::string facingOf(std::string_view header) {
  for (std::string_view armour : {"ArmorVsAp", "ArmorVsHeat"}) {
    if (header.size() != armour.size() + 1 || !header.starts_with(armour)) continue;
    const int facing = header.back() - '0';
    if (facing < 1 || facing > data::kFacings) continue;
    return " (" + std::string(data::kFacingNames[static_cast<std::size_t>(facing - 1)]) + ")";
  }
  return {};
}

std::vector<FieldChange> compareTables(const data::Tables& a, const data::Tables& b) {
  std::vector<FieldChange> changes;
  forEachRecord([&]<class Record>(Record*) {
    using T = TableTraits<Record>;
    for (int s = 1; s <= T::kSlots; ++s) {
      const Record& ra = T::of(a)[s];
      const Record& rb = T::of(b)[s];
      // Equal records are passed over whole; the columns are walked only for a slot that differs
      // somewhere.
      if (ra == rb) continue;
      for (const Column<Record>& c : columns<Record>()) {
        if (sameValue(c, ra, rb)) continue;
        // The name comes from the first set even when the name itself is what changed, so every
        // change of a slot carries the same label.
        changes.push_back({T::kRecord, s, nameCell(ra.Name), c.header, cellOf(c, ra), cellOf(c, rb),
                           c.offset(s),
                           c.isName() ? std::size_t{data::Name::kLength} : std::size_t{1}});
      }
    }
  });
  return changes;
}

std::string changeLine(const FieldChange& change) {
  const bool isName = change.header == "Name";
  const auto value = [&](const std::string& v) { return isName ? quotedName(v) : v; };
  return std::string(change.record) + " " + std::to_string(change.slot) + " " +
         quotedName(change.name) + " " + change.header + facingOf(change.header) + ": " +
         value(change.before) + " -> " + value(change.after);
}

std::vector<std::string> changeCsvHeader() {
  return {"Record", "Slot", "Name", "Field", "Before", "After"};
}

std::vector<std::string> changeCsvCells(const FieldChange& change) {
  return {change.record, std::to_string(change.slot), change.name, change.header, change.before,
          change.after};
}

std::vector<ByteRange> unexplainedBytes(std::span<const std::uint8_t> a,
                                        std::span<const std::uint8_t> b,
                                        const std::vector<FieldChange>& changes) {
  // Keyed by field rather than by offset, so one changed name covers all of its bytes, padding
  // included. The record is held as a string, so it is compared by text and not by pointer.
  std::set<std::tuple<std::string, int, std::string>> changed;
  for (const FieldChange& c : changes) changed.insert({c.record, c.slot, c.header});

  const ByteMap& map = ByteMap::instance();
  std::vector<ByteRange> ranges;
  // Extends the last range when the byte follows directly, has the same kind and has the same
  // owner. Unmodelled bytes at 100, 101 and 103 thus become 100-101 and 103. Two neighbouring
  // fields stay apart even when both are same-value bytes, since each range names its one field.
  // Offsets must arrive in ascending order.
  const auto add = [&](std::size_t at, ByteRange::Kind kind, const ByteOwner* o) {
    if (!ranges.empty() && ranges.back().last + 1 == at && ranges.back().kind == kind &&
        (o == nullptr || map.owner(ranges.back().first) == o)) {
      ranges.back().last = at;
      return;
    }
    ByteRange r{at, at, "not modelled", kind};
    if (o != nullptr) {
      r.what = std::string(o->record) + " " + std::to_string(o->slot) + " " +
               std::string(o->header) + ", same value";
      r.isName = o->header == "Name";
    }
    ranges.push_back(std::move(r));
  };
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t at = 0; at < common; ++at) {
    // Two files are alike nearly everywhere: alike blocks are passed over whole.
    constexpr std::size_t kBlock = 64;
    // Only whole blocks that start at a multiple of 64 are skipped. A block with a difference is
    // walked byte by byte until the next boundary.
    while (at % kBlock == 0 && at + kBlock <= common &&
           std::memcmp(a.data() + at, b.data() + at, kBlock) == 0) {
      at += kBlock;
    }
    // Skipping can land exactly on the end: with 128 common bytes all alike, at becomes 128, and
    // reading there would run past the shorter file.
    if (at >= common) break;
    if (a[at] == b[at]) continue;
    const ByteOwner* o = map.owner(at);
    if (o == nullptr) {
      add(at, ByteRange::Kind::NotModelled, nullptr);
    } else if (!changed.count({o->record, o->slot, std::string(o->header)})) {
      add(at, ByteRange::Kind::SameValue, o);
    }
  }
  if (a.size() != b.size()) {
    const bool inA = a.size() > b.size();
    // The last offset is inclusive, hence the -1: sizes 100 and 103 give the range 100-102.
    ranges.push_back({common, std::max(a.size(), b.size()) - 1, inA ? "only in A" : "only in B",
                      inA ? ByteRange::Kind::OnlyInA : ByteRange::Kind::OnlyInB});
  }
  return ranges;
}

std::string sameValueSummary(const std::vector<ByteRange>& ranges) {
  std::size_t bytes = 0;
  bool names = false, heat = false;
  for (const ByteRange& r : ranges) {
    if (r.kind != ByteRange::Kind::SameValue) continue;
    bytes += r.size();
    (r.isName ? names : heat) = true;
  }
  // Each range holds at least one byte, so a zero sum means there was no same-value range.
  if (bytes == 0) return {};
  std::string kinds;
  if (names) kinds = "name padding after the end";
  if (heat) kinds += std::string(names ? ", " : "") + "filled HEAT bytes";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes") +
         " changed without changing a value: " + kinds + "; --bytes lists them";
}

std::string rangeLine(const ByteRange& range) {
  if (range.first == range.last) {
    return "byte " + std::to_string(range.first) + " differs (" + range.what + ")";
  }
  return "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + " differ (" +
         range.what + ")";
}

std::vector<std::string> rangeCsvCells(const ByteRange& range) {
  std::string offsets = std::to_string(range.first);
  if (range.last != range.first) offsets += "-" + std::to_string(range.last);
  // Six cells, to match changeCsvHeader, so these rows can follow the change rows in one table.
  return {"bytes", "", range.what, offsets, "", ""};
}

}  // namespace ob
