/*
 * Applies edited CSV files to a copy of the loaded tables and collects the errors instead of
 * stopping at the first. importCsvFiles reads each file that is there and gives its text to
 * applyCsv, which runs one TableImport over it. The header row comes first and fixes which cell
 * feeds which column; every later row is then checked into a copy of its record and stored only if
 * all of it is good. keepingFileBytes is a separate step for afterwards: it puts back the file's
 * own form of values that did not change.
 */
#include "import.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <type_traits>

#include "cell_text.h"
#include "charset/utf8_path.h"
#include "columns.h"
#include "csv_text.h"
#include "data/armor_rules.h"
#include "data/layout.h"
#include "data/ob_names.h"
#include "file_bytes.h"

namespace ob {

namespace fs = std::filesystem;

namespace {

// What a byte of a facing loads as after its AP value is saved: the scaled slots round.
int apAfterReload(int slot, int facing, int ap) {
  const float k = data::armorFactor(slot, facing);
  // Without a factor the value comes back exactly; with one, scaling down and up again can land on
  // a neighbouring value.
  return k == data::factor::kNone ? ap : data::scaleUp(data::scaleDown(ap, k), k);
}

// Serves one file and one call of run: the header fills slotCell_, width_ and cells_, the rows
// rely on them, and slotLines_ grows with each slot seen.
template <class Record>
class TableImport {
 public:
  using T = TableTraits<Record>;

  TableImport(std::string file, data::Tables& tables, ImportErrors& errors)
      : file_(std::move(file)), tables_(tables), errors_(errors) {}

  void run(std::string_view text) {
    // A header may hold every column and Slot once; one cell more shows that it holds more.
    const std::size_t headerCells = columns<Record>().size() + 2;
    bool sawHeader = false;
    const std::optional<std::string> bad =
        readCsv(text, headerCells, [&](const CsvRow& row) -> std::optional<std::size_t> {
          if (!sawHeader) {
            sawHeader = true;
            if (!readHeader(row)) return std::nullopt;
            // A row is read to one cell past the header's width: enough to know it is too wide.
            return width_ + 1;
          }
          readRow(row);
          return width_ + 1;
        });
    // A text that readCsv itself rejects is reported with its own message. An empty file gives no
    // such message and no row either, so it ends up as "no header row".
    if (bad) {
      errors_.add(file_ + ": " + *bad);
    } else if (!sawHeader) {
      error(1, "no header row");
    }
  }

 private:
  void error(int line, const std::string& what) {
    errors_.add(file_ + ": line " + std::to_string(line) + ": " + what);
  }

  bool readHeader(const CsvRow& header) {
    const auto& all = columns<Record>();
    // Success is judged by the error count before and after, so that one pass can report several
    // bad columns. The count is used because it goes on rising after the list of shown messages is
    // full.
    const std::size_t before = errors_.count();
    // A spreadsheet saves ';' where ',' is the decimal mark, and text copied out of one has
    // tabs: either way the header is one cell, and the separator is what to name.
    if (header.width == 1 && header.cells.front().find(',') == std::string::npos) {
      const std::string& only = header.cells.front();
      const char* used = only.find(';') != std::string::npos    ? "';'"
                         : only.find('\t') != std::string::npos ? "tabs"
                                                                : nullptr;
      if (used != nullptr) {
        error(header.line, std::string("the columns are separated by ") + used +
                               "; save the file with ',' separators");
        return false;
      }
    }
    // More cells than were kept means the header passed the limit set in run. With 10 columns the
    // limit is 12, so 13 cells end here. Exactly 12 go on to the loop, where at least one must be
    // unknown or a repeat, since only 11 names are valid.
    if (header.width > header.cells.size()) {
      error(header.line, std::to_string(header.width) + " columns, but " + T::kFile + " has " +
                             std::to_string(all.size() + 1));
      return false;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
      const std::string& name = header.cells[i];
      if (seen.count(name)) {
        error(header.line, quotedCell(name) + " is a column twice");
        continue;
      }
      seen.insert(name);
      if (name == "Slot") {
        slotCell_ = static_cast<int>(i);
        continue;
      }
      const Column<Record>* found = nullptr;
      for (const Column<Record>& c : all) {
        if (c.header == name) found = &c;
      }
      if (found == nullptr) {
        error(header.line, quotedCell(name) + " is not a column of " + T::kFile);
        continue;
      }
      // The pointer refers into the list behind columns<Record>(), which has to outlive this
      // object.
      cells_.push_back({static_cast<int>(i), found});
    }
    // readRow uses slotCell_ as an index, so a header that leaves it at -1 must fail.
    if (slotCell_ < 0) error(header.line, "there is no Slot column");
    width_ = header.cells.size();
    return errors_.count() == before;
  }

  void readRow(const CsvRow& row) {
    // A spreadsheet writes a row whose contents were deleted as its commas alone; like an
    // empty line it holds no slot.
    const auto empty = [](const std::string& cell) { return cell.empty(); };
    if (row.width == width_ && std::all_of(row.cells.begin(), row.cells.end(), empty)) return;
    // Past this check every cell index taken from the header is within the row.
    if (row.width != width_) {
      error(row.line,
            std::to_string(row.width) + " cells, but the header has " + std::to_string(width_));
      return;
    }
    const std::optional<int> slot = readSlot(row);
    if (!slot) return;

    // Work goes on in a copy that starts from the current record: columns the CSV leaves out keep
    // their values, and a bad cell leaves the table untouched.
    Record record = T::of(tables_)[*slot];
    bool good = true;
    for (const auto& [cell, column] : cells_) {
      // readCell stands left of && so that it still runs after an earlier cell has failed, and
      // each bad cell of the row gets its message.
      good =
          readCell(row, *slot, *column, row.cells[static_cast<std::size_t>(cell)], record) && good;
    }
    if constexpr (std::is_same_v<Record, data::UnitRecord>) {
      // The pair check needs both values in place, so it waits until every cell has been read
      // well. If the CSV has no AP column, HEAT is compared with the AP value already in the
      // table.
      good = good && heatFits(row.line, record);
    }
    if (good) T::of(tables_)[*slot] = record;
  }

  std::optional<int> readSlot(const CsvRow& row) {
    const std::string& cell = row.cells[static_cast<std::size_t>(slotCell_)];
    // Any number is read, so that a large one is "outside" rather than "above" something.
    const Parsed<int> slot = parseValueCell(Kind::Number, cell, std::numeric_limits<int>::max());
    if (!slot.value) {
      error(row.line, "Slot: " + quotedCell(cell) + " " + slot.why);
      return std::nullopt;
    }
    if (!T::of(tables_).isSlot(*slot.value)) {
      error(row.line, "Slot: " + quotedCell(cell) + " is outside 1.." + std::to_string(T::kSlots));
      return std::nullopt;
    }
    const auto [at, fresh] = slotLines_.emplace(*slot.value, row.line);
    if (!fresh) {
      error(row.line, "Slot: " + quotedCell(cell) + " is given twice (line " +
                          std::to_string(at->second) + " too)");
      return std::nullopt;
    }
    return slot.value;
  }

  bool readCell(const CsvRow& row, int slot, const Column<Record>& c, const std::string& cell,
                Record& record) {
    std::string why;
    if (c.isName()) {
      Parsed<data::Name> name = parseNameCell(cell);
      if (name.value) {
        record.Name = *name.value;
        return true;
      }
      why = name.why;
    } else {
      // A HEAT value above a byte is checked against its AP value once the row is read.
      const Kind limitKind = c.field->kind == Kind::ArmorVsHeat ? Kind::ArmorVsAp : c.field->kind;
      const Parsed<int> value =
          parseValueCell(c.field->kind, cell, highestValue(limitKind, slot, c.element));
      if (value.value) {
        // The limit passed to parseValueCell has to stay within 16 bits, or this cast would change
        // the value.
        c.value(record) = static_cast<std::int16_t>(*value.value);
        return true;
      }
      why = value.why;
    }
    error(row.line, c.header + ": " + quotedCell(cell) + " " + why);
    return false;
  }

  // A HEAT value above a byte is stored as 0, which loads as the AP value of its facing; any
  // other value above a byte cannot be stored.
  bool heatFits(int line, const data::UnitRecord& u) {
    bool good = true;
    for (int f = 1; f <= data::kFacings; ++f) {
      const int heat = u.armorVsHeat(f);
      // HEAT 300 passes beside AP 300 but is an error beside AP 290. The loop goes on after an
      // error so that each facing is reported.
      if (data::heatCanBeSaved(heat, u.armorVsAp(f))) continue;
      error(line, "ArmorVsHeat" + std::to_string(f) + ": " + std::to_string(heat) + " is above " +
                      std::to_string(data::kByteMax) + " and not the ArmorVsAp" +
                      std::to_string(f) + " value (" + std::to_string(u.armorVsAp(f)) + ")");
      good = false;
    }
    return good;
  }

  std::string file_;
  data::Tables& tables_;
  ImportErrors& errors_;
  int slotCell_ = -1;
  std::size_t width_ = 0;
  std::vector<std::pair<int, const Column<Record>*>> cells_;
  std::map<int, int> slotLines_;  // slot -> the line that gave it
};

}  // namespace

void ImportErrors::add(std::string message) {
  // Message 101 and later ones are dropped here but still counted, so empty() and count() stay
  // exact.
  if (shown_.size() < kShown) shown_.push_back(std::move(message));
  ++count_;
}

template <class Record>
void applyCsv(std::string_view text, const std::string& file, data::Tables& tables,
              ImportErrors& errors) {
  TableImport<Record>(file, tables, errors).run(text);
}

template void applyCsv<data::UnitRecord>(std::string_view, const std::string&, data::Tables&,
                                         ImportErrors&);
template void applyCsv<data::WeaponRecord>(std::string_view, const std::string&, data::Tables&,
                                           ImportErrors&);
template void applyCsv<data::FormationRecord>(std::string_view, const std::string&, data::Tables&,
                                              ImportErrors&);

CsvImport importCsvFiles(const data::Tables& loaded, const fs::path& directory) {
  CsvImport result{loaded, {}, {}};
  std::error_code ec;
  // A lookup that fails also counts as not a directory; the second question only picks the
  // wording.
  if (!fs::is_directory(directory, ec)) {
    result.errors.add(
        charset::utf8Name(directory) + ": " +
        (fs::exists(directory, ec) ? "is not a directory" : "No such file or directory"));
    return result;
  }
  forEachRecord([&]<class Record>(Record*) {
    const fs::path file = directory / TableTraits<Record>::kFile;
    // The try is inside the loop over the tables, so one unreadable file does not keep the others
    // from being checked.
    try {
      const auto bytes = readFileIfThere(file);
      if (!bytes) return;
      result.read.push_back(charset::utf8Name(file));
      const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
      applyCsv<Record>(text, charset::utf8Name(file), result.tables, result.errors);
    } catch (const data::ObFileError& e) {
      result.errors.add(e.what());
    }
  });
  // A file that exists but could not be read has left an error and no entry in read; testing both
  // avoids adding that the directory holds none.
  if (result.read.empty() && result.errors.empty()) {
    result.errors.add(charset::utf8Name(directory) +
                      ": holds none of units.csv, weapons.csv and formations.csv");
  }
  return result;
}

// fileBytes must be the file that loaded was decoded from, since its bytes are put back wherever
// edited and loaded agree on a name.
data::Tables keepingFileBytes(const data::Tables& edited, const data::Tables& loaded,
                              std::span<const std::uint8_t> fileBytes) {
  data::Tables out = edited;
  const auto entry = [&](std::size_t at) {
    // Takes the full fixed length of the entry, including whatever follows a NUL in it.
    return data::Name(std::string_view(reinterpret_cast<const char*>(fileBytes.data()) + at,
                                       data::Name::kLength));
  };
  forEachRecord([&]<class Record>(Record*) {
    using T = TableTraits<Record>;
    const Column<Record>& name = *std::ranges::find_if(columns<Record>(), &Column<Record>::isName);
    for (int s = 1; s <= T::kSlots; ++s) {
      if (T::of(edited)[s].Name == T::of(loaded)[s].Name)
        T::of(out)[s].Name = entry(name.offset(s));
    }
  });
  for (int s = 1; s <= data::kUnitSlots; ++s) {
    data::UnitRecord& u = out.units[s];
    for (int f = 1; f <= data::kFacings; ++f) {
      if (fileBytes[data::offset::armorVsHeat(s, f)] != 0) continue;
      // The comparison uses the edited AP value as it will load after the save. If HEAT equals it,
      // 0 still gives the right result; if only one of the two was edited and they now differ,
      // HEAT keeps its number and is stored as such.
      if (u.armorVsHeat(f) == apAfterReload(s, f, u.armorVsAp(f))) u.armorVsHeat(f) = 0;
    }
  }
  return out;
}

}  // namespace ob
