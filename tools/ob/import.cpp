#include "import.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <type_traits>

#include "cell_text.h"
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
  return k == data::factor::kNone ? ap : data::scaleUp(data::scaleDown(ap, k), k);
}

template <class Record>
class TableImport {
 public:
  using T = TableTraits<Record>;

  TableImport(std::string file, data::Tables& tables) : file_(std::move(file)), tables_(tables) {}

  std::vector<std::string> run(std::string_view text) {
    CsvText csv = parseCsv(text);
    if (csv.error) {
      errors_.push_back(file_ + ": " + *csv.error);
      return errors_;
    }
    if (csv.rows.empty()) {
      errors_.push_back(file_ + ": line 1: no header row");
      return errors_;
    }
    if (!readHeader(csv.rows.front())) return errors_;
    for (std::size_t r = 1; r < csv.rows.size(); ++r) readRow(csv.rows[r]);
    return errors_;
  }

 private:
  void error(int line, const std::string& what) {
    errors_.push_back(file_ + ": line " + std::to_string(line) + ": " + what);
  }

  bool readHeader(const CsvRow& header) {
    const auto& all = columns<Record>();
    const std::size_t before = errors_.size();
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
      cells_.push_back({static_cast<int>(i), found});
    }
    if (slotCell_ < 0) error(header.line, "there is no Slot column");
    width_ = header.cells.size();
    return errors_.size() == before;
  }

  void readRow(const CsvRow& row) {
    if (row.cells.size() != width_) {
      error(row.line, std::to_string(row.cells.size()) + " cells, but the header has " +
                          std::to_string(width_));
      return;
    }
    const std::optional<int> slot = readSlot(row);
    if (!slot) return;

    Record record = T::of(tables_)[*slot];
    bool good = true;
    for (const auto& [cell, column] : cells_) {
      good =
          readCell(row, *slot, *column, row.cells[static_cast<std::size_t>(cell)], record) && good;
    }
    if constexpr (std::is_same_v<Record, data::UnitRecord>) {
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
  std::vector<std::string> errors_;
  int slotCell_ = -1;
  std::size_t width_ = 0;
  std::vector<std::pair<int, const Column<Record>*>> cells_;
  std::map<int, int> slotLines_;  // slot -> the line that gave it
};

}  // namespace

template <class Record>
std::vector<std::string> applyCsv(std::string_view text, const std::string& file,
                                  data::Tables& tables) {
  return TableImport<Record>(file, tables).run(text);
}

template std::vector<std::string> applyCsv<data::UnitRecord>(std::string_view, const std::string&,
                                                             data::Tables&);
template std::vector<std::string> applyCsv<data::WeaponRecord>(std::string_view, const std::string&,
                                                               data::Tables&);
template std::vector<std::string> applyCsv<data::FormationRecord>(std::string_view,
                                                                  const std::string&,
                                                                  data::Tables&);

CsvImport importCsvFiles(const data::Tables& loaded, const fs::path& directory) {
  CsvImport result{loaded, {}, {}};
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) {
    result.errors.push_back(
        directory.string() + ": " +
        (fs::exists(directory, ec) ? "is not a directory" : "No such file or directory"));
    return result;
  }
  forEachRecord([&]<class Record>(Record*) {
    const fs::path file = directory / TableTraits<Record>::kFile;
    try {
      const auto bytes = readFileIfThere(file);
      if (!bytes) return;
      result.read.push_back(file.string());
      const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
      for (std::string& e : applyCsv<Record>(text, file.string(), result.tables)) {
        result.errors.push_back(std::move(e));
      }
    } catch (const data::ObFileError& e) {
      result.errors.push_back(e.what());
    }
  });
  if (result.read.empty() && result.errors.empty()) {
    result.errors.push_back(directory.string() +
                            ": holds none of units.csv, weapons.csv and formations.csv");
  }
  return result;
}

data::Tables keepingFileBytes(const data::Tables& edited, const data::Tables& loaded,
                              std::span<const std::uint8_t> fileBytes) {
  data::Tables out = edited;
  const auto entry = [&](std::size_t at) {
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
      if (u.armorVsHeat(f) == apAfterReload(s, f, u.armorVsAp(f))) u.armorVsHeat(f) = 0;
    }
  }
  return out;
}

}  // namespace ob
