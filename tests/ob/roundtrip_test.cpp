// Export and import over random and tricky OB sets: without edits nothing changes, every cell
// reads back as it was written, and one edited cell changes that field's bytes only.

#include <gtest/gtest.h>

#include <set>

#include "byte_map.h"
#include "cell_text.h"
#include "columns.h"
#include "csv_text.h"
#include "data/layout.h"
#include "ob_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace ob_test;
using testing_support::TempDir;
namespace o = data::offset;

// Names and values that are hard to carry through text: CSV's own characters, escapes,
// control bytes, blanks at the ends, NUL tails, codes without a table entry, scaled armour
// above a byte and zero HEAT bytes that follow it.
Bytes trickyFile(std::mt19937& random) {
  Bytes b = testing_support::randomObFile(random);
  putName(b, o::unitName(1), std::string_view("A,B\"C\\D\xFF\0xyz\0q\x01", 15));
  putName(b, o::unitName(2), "  \x01\x1B[31m\x0A\x0D\x7F\xB3 ");
  putName(b, o::unitName(3), "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
  putName(b, o::unitName(4), std::string_view("\0garbage after!", 15));
  putName(b, o::weaponName(1), "  leading, both ");
  putName(b, o::formationName(1), "=SUM(A1)\\x41   ");
  b[o::armorVsAp(14, 1)] = 150;  // loads as 261
  b[o::armorVsHeat(14, 1)] = 0;  // and so does its HEAT value
  b[o::armorVsAp(25, 6)] = 255;  // 745
  b[o::armorVsHeat(25, 6)] = 7;
  b[o::unitNationality(5)] = 200;
  b[o::unitAvailableDate(5)] = 5;  // not a date code
  b[o::unitClass(5)] = 60;
  b[o::unitWeapon(5, 1)] = 252;
  b[o::formationType(2)] = 9;
  return b;
}

using Maker = Bytes (*)(std::mt19937&);

void writeSet(const fs::path& dir, std::mt19937& random, Maker make) {
  std::map<std::string, Bytes> set;
  for (std::string_view name : data::kObFileNames) set[std::string(name)] = make(random);
  for (auto& [name, bytes] : set) {
    std::copy(set["OBPZ"].begin(), set["OBPZ"].begin() + 9250, bytes.begin());
    testing_support::writeBytes(dir / name, bytes);
  }
}

std::string csvOf(const fs::path& dir) {
  return readText(dir / "units.csv") + readText(dir / "weapons.csv") +
         readText(dir / "formations.csv");
}

TEST(RoundTrip, WithoutEditsNoByteChangesAndEveryCellReadsBack) {
  std::mt19937 random(1941);
  const struct {
    const char* what;
    Maker make;
  } sets[] = {{"random", testing_support::randomObFile}, {"tricky", trickyFile}};
  for (const auto& kind : sets) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(std::string(kind.what) + " set, round " + std::to_string(round));
      TempDir a, b;
      writeSet(a.path(), random, kind.make);
      writeSet(b.path(), random, kind.make);
      const auto before = readSet(a.path());
      ASSERT_EQ(runOb({"export", (a / "OBPZ").string(), (a / "csv").string()}).status, 0);

      const Outcome same = runOb({"import", (a / "csv").string(), (a / "OBPZ").string()});
      ASSERT_EQ(same.status, 0) << same.err;
      EXPECT_EQ(same.out, "no field changes; nothing was written\n");
      EXPECT_EQ(readSet(a.path()), before);

      // Into another set, every cell must arrive: its export is then the same text.
      const auto other = readSet(b.path());
      const Outcome into = runOb({"import", (a / "csv").string(), (b / "OBPZ").string()});
      ASSERT_EQ(into.status, 0) << into.err;
      ASSERT_EQ(runOb({"export", (b / "OBPZ").string(), (b / "csv").string()}).status, 0);
      EXPECT_EQ(csvOf(b / "csv"), csvOf(a / "csv"));
      const auto after = readSet(b.path());
      const ob::ByteMap& map = ob::ByteMap::instance();
      for (const auto& [name, bytes] : after) {
        ASSERT_EQ(bytes.size(), other.at(name).size());
        for (std::size_t at = 0; at < bytes.size(); ++at) {
          const ob::ByteOwner* owner = map.owner(at);
          const bool weapon = owner != nullptr && std::string(owner->record) == "weapon";
          if (owner == nullptr || (name != "OBPZ" && !weapon)) {
            ASSERT_EQ(bytes[at], other.at(name)[at]) << name << " offset " << at;
          } else if (weapon) {
            ASSERT_EQ(bytes[at], after.at("OBPZ")[at]) << name << " offset " << at;
          }
        }
      }
    }
  }
}

TEST(RoundTrip, ScaledArmourIsWrittenScaledDownAndReadsBackRounded) {
  std::mt19937 random(1942);
  TempDir dir;
  writeRandomSet(dir.path(), random);
  ASSERT_EQ(runOb({"export", (dir / "OBPZ").string(), (dir / "csv").string()}).status, 0);
  ob::CsvText units = ob::parseCsv(readText(dir / "csv" / "units.csv"));
  const auto& header = units.rows[0].cells;
  const auto column = [&](const char* name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  auto& row = units.rows[14].cells;  // slot 14
  ASSERT_EQ(row[0], "14");
  row[column("ArmorVsAp1")] = "100";   // Front Hull, factor 1.74
  row[column("ArmorVsHeat1")] = "40";  // so that it does not follow the AP value
  std::string text;
  for (const auto& r : units.rows) ob::appendCsvRow(text, r.cells);
  writeText(dir / "csv" / "units.csv", text);
  ASSERT_EQ(runOb({"import", (dir / "csv").string(), (dir / "OBPZ").string()}).status, 0);
  EXPECT_EQ(testing_support::readBytes(dir / "OBPZ")[o::armorVsAp(14, 1)], 57);
  const Outcome diff = runOb({"export", (dir / "OBPZ").string(), (dir / "again").string()});
  ASSERT_EQ(diff.status, 0);
  EXPECT_EQ(
      ob::parseCsv(readText(dir / "again" / "units.csv")).rows[14].cells[column("ArmorVsAp1")],
      "99");
}

// A new, different and valid cell for a column of a slot.
template <class Record>
std::string otherCell(const ob::Column<Record>& c, int slot, const std::string& old,
                      std::mt19937& random) {
  for (;;) {
    std::string cell;
    if (c.isName()) {
      std::string bytes;
      const std::size_t length = random() % 16;
      for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>(1 + random() % 255);
      cell = ob::nameCell(data::Name(bytes));
    } else if (c.field->kind == ob::Kind::ArmorVsHeat) {
      cell = std::to_string(1 + random() % 255);  // 0 would follow the AP value
    } else {
      const int highest = ob::highestValue(c.field->kind, slot, c.element);
      cell = ob::valueCell(c.field->kind, static_cast<int>(random() % (highest + 1)));
    }
    if (cell != old) return cell;
  }
}

template <class Record>
void editOneCell(std::mt19937& random, int round) {
  using T = ob::TableTraits<Record>;
  TempDir dir;
  writeRandomSet(dir.path(), random);
  const auto before = readSet(dir.path());
  ASSERT_EQ(runOb({"export", (dir / "OBPZ").string(), (dir / "csv").string()}).status, 0);
  const fs::path file = dir / "csv" / T::kFile;
  ob::CsvText csv = ob::parseCsv(readText(file));

  const auto& cols = ob::columns<Record>();
  const int slot = 1 + static_cast<int>(random() % T::kSlots);
  const std::size_t pick = random() % cols.size();
  const ob::Column<Record>& column = cols[pick];
  auto& cells = csv.rows[static_cast<std::size_t>(slot)].cells;
  // An AP value above a byte's reach that its HEAT value follows would need that edited too.
  if (column.field->kind == ob::Kind::ArmorVsAp && std::stoi(cells[pick + 8]) > 255) return;
  const std::string old = cells[pick + 1];
  cells[pick + 1] = otherCell(column, slot, old, random);
  SCOPED_TRACE("round " + std::to_string(round) + ": " + T::kRecord + " " + std::to_string(slot) +
               " " + column.header + ": " + old + " -> " + cells[pick + 1]);
  std::string text;
  for (const auto& r : csv.rows) ob::appendCsvRow(text, r.cells);
  writeText(file, text);

  const Outcome run = runOb({"import", (dir / "csv").string(), (dir / "OBPZ").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), "1 field changed; saved\n");

  // The bytes that may change: the field's own, and for an AP value the HEAT byte of its
  // facing, which keeps its shown value instead of following the new AP value.
  std::set<std::size_t> field;
  for (std::size_t i = 0; i < (column.isName() ? 15u : 1u); ++i)
    field.insert(column.offset(slot) + i);
  if (column.field->kind == ob::Kind::ArmorVsAp) field.insert(column.offset(slot) + 7);
  const bool weapon = std::string(T::kRecord) == "weapon";
  const auto after = readSet(dir.path());
  for (const auto& [name, bytes] : after) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      if (bytes[at] == before.at(name)[at]) continue;
      ASSERT_TRUE(field.count(at) && (name == "OBPZ" || weapon))
          << name << " offset " << at << " changed";
    }
    if (!weapon) continue;
    for (std::size_t at : field) EXPECT_EQ(bytes[at], after.at("OBPZ")[at]) << name << " " << at;
  }

  // What the file now shows is the edit, the scaled slots' rounding aside.
  if (column.field->kind == ob::Kind::ArmorVsAp) {
    const float k = data::armorFactor(slot, column.element);
    if (k != data::factor::kNone) {
      const int v = std::stoi(cells[pick + 1]);
      cells[pick + 1] = std::to_string(data::scaleUp(data::scaleDown(v, k), k));
    }
  }
  std::string expected;
  for (const auto& r : csv.rows) ob::appendCsvRow(expected, r.cells);
  ASSERT_EQ(runOb({"export", (dir / "OBPZ").string(), (dir / "again").string()}).status, 0);
  EXPECT_EQ(readText(dir / "again" / T::kFile), expected);
}

TEST(RoundTrip, OneEditedCellChangesThatFieldOnlyAndWeaponsInAllFiveFiles) {
  std::mt19937 random(1943);
  for (int round = 0; round < 15; ++round) {
    editOneCell<data::UnitRecord>(random, round);
    editOneCell<data::WeaponRecord>(random, round);
    editOneCell<data::FormationRecord>(random, round);
  }
}

}  // namespace
