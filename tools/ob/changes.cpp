#include "changes.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "byte_map.h"
#include "cell_text.h"
#include "columns.h"
#include "csv_text.h"

namespace ob {

namespace {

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

std::vector<FieldChange> compareTables(const data::Tables& a, const data::Tables& b) {
  std::vector<FieldChange> changes;
  forEachRecord([&]<class Record>(Record*) {
    using T = TableTraits<Record>;
    for (int s = 1; s <= T::kSlots; ++s) {
      const Record& ra = T::of(a)[s];
      const Record& rb = T::of(b)[s];
      if (ra == rb) continue;
      for (const Column<Record>& c : columns<Record>()) {
        if (sameValue(c, ra, rb)) continue;
        changes.push_back(
            {T::kRecord, s, nameCell(ra.Name), c.header, cellOf(c, ra), cellOf(c, rb)});
      }
    }
  });
  return changes;
}

std::string changeLine(const FieldChange& change) {
  const bool isName = change.header == "Name";
  const auto value = [&](const std::string& v) { return isName ? quotedName(v) : v; };
  return std::string(change.record) + " " + std::to_string(change.slot) + " " +
         quotedName(change.name) + " " + change.header + ": " + value(change.before) + " -> " +
         value(change.after);
}

void appendChangeCsvHeader(std::string& out) {
  appendCsvRow(out, {"Record", "Slot", "Name", "Field", "Before", "After"});
}

void appendChangeCsv(std::string& out, const FieldChange& change) {
  appendCsvRow(out, {change.record, std::to_string(change.slot), change.name, change.header,
                     change.before, change.after});
}

std::vector<ByteRange> unexplainedBytes(std::span<const std::uint8_t> a,
                                        std::span<const std::uint8_t> b,
                                        const std::vector<FieldChange>& changes) {
  std::set<std::tuple<std::string, int, std::string>> changed;
  for (const FieldChange& c : changes) changed.insert({c.record, c.slot, c.header});

  const ByteMap& map = ByteMap::instance();
  std::vector<ByteRange> ranges;
  const auto add = [&](std::size_t at, std::string what) {
    if (!ranges.empty() && ranges.back().last + 1 == at && ranges.back().what == what) {
      ranges.back().last = at;
    } else {
      ranges.push_back({at, at, std::move(what)});
    }
  };
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t at = 0; at < common; ++at) {
    if (a[at] == b[at]) continue;
    const ByteOwner* o = map.owner(at);
    if (o == nullptr) {
      add(at, "not modelled");
    } else if (!changed.count({o->record, o->slot, o->header})) {
      add(at, std::string(o->record) + " " + std::to_string(o->slot) + " " + o->header +
                  ", same value");
    }
  }
  if (a.size() != b.size()) {
    ranges.push_back({common, std::max(a.size(), b.size()) - 1,
                      a.size() > b.size() ? "only in A" : "only in B"});
  }
  return ranges;
}

std::string rangeLine(const ByteRange& range) {
  if (range.first == range.last) {
    return "byte " + std::to_string(range.first) + " differs (" + range.what + ")";
  }
  return "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + " differ (" +
         range.what + ")";
}

void appendRangeCsv(std::string& out, const ByteRange& range) {
  std::string offsets = std::to_string(range.first);
  if (range.last != range.first) offsets += "-" + std::to_string(range.last);
  appendCsvRow(out, {"bytes", "", range.what, offsets, "", ""});
}

}  // namespace ob
