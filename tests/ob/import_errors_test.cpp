// What import refuses: every kind of bad cell, bad headers, bad slots, missing and read-only
// files. Each error names file, line, column and value, all errors of a run are reported, and
// nothing is written.

#include <gtest/gtest.h>

#include <algorithm>

#include "csv_text.h"
#include "ob_fixture.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

using namespace ob_test;
using testing_support::TempDir;

// Feeds damaged CSV files to the import command and checks the exact error text, the exit status
// and that the OB set on disk is unchanged. The fixture exports a sample OBPZ to CSV and keeps a
// copy of the set's bytes; a test then spoils cells or raw text and hands the expected error lines
// to a shared check. That check runs the import as a dry run and for real, so both must give the
// same report. The last test is the counterpart: a sparse but valid import that changes a single
// byte.
class ImportErrors : public ::testing::Test {
 protected:
  ImportErrors() {
    testing_support::writeSampleSet(dir.path());
    // The export must come before a test edits anything, since the helpers below change the CSV
    // files it creates.
    EXPECT_EQ(runOb({"export", (dir / "OBPZ").string(), csv().string()}).status, 0);
    before = readSet(dir.path());
  }

  fs::path csv() const { return dir / "csv"; }

  // Sets the cell of a slot's row (its line is slot + 1) under a header.
  void setCell(const char* file, int slot, const std::string& header, const std::string& value) {
    // Parses the file and writes it back whole, so a value with commas or quotes is quoted again
    // and the file stays valid CSV. Use replaceText to break the CSV syntax itself.
    ob::CsvText text = ob::parseCsv(readText(csv() / file));
    auto& names = text.rows.at(0).cells;
    const auto at = std::find(names.begin(), names.end(), header) - names.begin();
    // Stops on an unknown header, where the index would equal the number of columns and point past
    // the row's last cell.
    ASSERT_LT(at, static_cast<std::ptrdiff_t>(names.size())) << header;
    // Row 0 is the header and the exported slots start at 1, so the slot number is also the row
    // index. The row is found by position, not by its Slot cell, so it can still be reached after
    // that cell was changed.
    text.rows.at(static_cast<std::size_t>(slot)).cells.at(static_cast<std::size_t>(at)) = value;
    std::string out;
    for (const auto& r : text.rows) ob::appendCsvRow(out, r.cells);
    writeText(csv() / file, out);
  }

  // Replaces the first occurrence of `from` in a CSV file.
  void replaceText(const char* file, const std::string& from, const std::string& to) {
    // Works on the raw text without parsing it, so the result may be invalid CSV. The ASSERT makes
    // a test fail if the exported text no longer holds the pattern, instead of importing an
    // unspoiled file.
    std::string text = readText(csv() / file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    writeText(csv() / file, text.replace(at, from.size(), to));
  }

  // Runs the import, expects it to fail with exactly these error lines and to write nothing.
  void expectRefused(const std::vector<std::string>& errors, const fs::path& obFile = {}) {
    const fs::path target = obFile.empty() ? dir / "OBPZ" : obFile;
    // The dry run goes first, then the real one on the same input; the set is compared after both.
    for (const bool dryRun : {true, false}) {
      std::vector<std::string> args{"import"};
      if (dryRun) args.push_back("--dry-run");
      args.push_back(csv().string());
      args.push_back(target.string());
      const Outcome run = runOb(args);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      std::string expected;
      for (const std::string& e : errors) expected += e + "\n";
      // The closing line counts the errors, with the singular for one. As the whole text is
      // compared, a missing, extra or reordered error fails the test.
      expected += "varnek-ob: " + std::to_string(errors.size()) +
                  (errors.size() == 1 ? " error" : " errors") + "; nothing was written\n";
      EXPECT_EQ(run.err, expected);
      EXPECT_EQ(readSet(dir.path()), before) << "a refused import wrote";
    }
  }

  std::string at(const char* file, int line) const {
    return (csv() / file).string() + ": line " + std::to_string(line) + ": ";
  }

  TempDir dir;
  std::map<std::string, Bytes> before;
};

TEST_F(ImportErrors, EachKindOfBadCellIsNamedWithItsValueAndWhy) {
  struct Case {
    const char* what;
    const char* file;
    int slot;
    const char* header;
    std::string value;
    std::string why;  // after "Header: "
  };
  // Limits are tried just past their edge: 256 for a byte, 445 for scaled armour that ends at 444,
  // 16 characters for a name of 15. An escape counts as one character, so two of them and the
  // letters A to N make 16.
  const Case cases[] = {
      {"number above a byte", "units.csv", 5, "Cost", "300", "300 is above 255"},
      {"letters in a number", "units.csv", 5, "Cost", "12a", "'12a' is not a number"},
      {"empty number", "units.csv", 5, "Men", "", "'' is not a number"},
      {"negative number", "units.csv", 5, "Speed", "-5", "'-5' is not a number"},
      {"blank around a number", "units.csv", 5, "Speed", " 5", "' 5' is not a number"},
      {"unknown nationality", "units.csv", 5, "Nationality", "Germn",
       "'Germn' is not a nationality"},
      {"unknown unit class", "units.csv", 5, "UnitClass", "Tank", "'Tank' is not a unit class"},
      {"unknown date", "units.csv", 5, "AvailableDate", "June   1950",
       "'June   1950' is not a date"},
      {"coded number above a byte", "units.csv", 5, "UnavailableDate", "256", "256 is above 255"},
      {"unknown formation type", "formations.csv", 2, "FormationType", "6 - Navy",
       "'6 - Navy' is not a formation type"},
      {"weapon number above a byte", "weapons.csv", 3, "HePenetration", "999", "999 is above 255"},
      {"name too long", "units.csv", 5, "Name", "ABCDEFGHIJKLMNOP",
       "'ABCDEFGHIJKLMNOP' is longer than 15 characters"},
      {"name with escapes too long", "weapons.csv", 5, "Name", "\\xFF\\xFFABCDEFGHIJKLMN",
       "'\\xFF\\xFFABCDEFGHIJKLMN' is longer than 15 characters"},
      {"character code page 437 lacks", "units.csv", 5, "Name", "\xE2\x82\xACuro",
       "'\xE2\x82\xACuro' has '\xE2\x82\xAC', which code page 437 lacks"},
      {"unknown escape", "units.csv", 5, "Name", "a\\q",
       "'a\\q' has an unknown escape at character 2 (a backslash is \\\\, a byte \\xHH)"},
      {"short byte escape", "formations.csv", 5, "Name", "ab\\x4",
       "'ab\\x4' has an unknown escape at character 3 (a backslash is \\\\, a byte \\xHH)"},
      {"not UTF-8", "units.csv", 5, "Name", "ab\xC3(", "'ab\\xC3(' is not UTF-8 text"},
      {"control character, shown escaped", "units.csv", 5, "Name", "a\x1B[2J",
       "'a\\x1B[2J' has '\\x1B', which code page 437 lacks"},
      {"scaled armour beyond its byte", "units.csv", 14, "ArmorVsAp1", "445", "445 is above 444"},
      {"unscaled armour above a byte", "units.csv", 5, "ArmorVsAp1", "256", "256 is above 255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir fresh;  // each case on the exported files as they were
    fs::copy(csv(), fresh / "csv");
    setCell(c.file, c.slot, c.header, c.value);
    expectRefused({at(c.file, c.slot + 1) + c.header + ": " + c.why});
    // The spoiled directory has to go first, because fs::copy without an overwrite option fails on
    // files that exist.
    fs::remove_all(csv());
    fs::copy(fresh / "csv", csv());
  }
}

TEST_F(ImportErrors, HeatAboveAByteMayOnlyBeItsApValue) {
  // Slot 14's Front Hull is 438, scaled, and its HEAT value follows it; 300 cannot be stored.
  setCell("units.csv", 14, "ArmorVsHeat1", "300");
  // The error names both ways a HEAT value can be valid: it fits a byte, or it equals the AP value
  // beside it. 300 is neither, while 438 would match.
  expectRefused(
      {at("units.csv", 15) + "ArmorVsHeat1: 300 is above 255 and not the ArmorVsAp1 value (438)"});
}

TEST_F(ImportErrors, BadSlots) {
  setCell("units.csv", 3, "Slot", "0");
  setCell("units.csv", 4, "Slot", "250");
  setCell("units.csv", 5, "Slot", "x");
  setCell("units.csv", 6, "Slot", "99999999999");
  setCell("units.csv", 8, "Slot", "7");
  setCell("formations.csv", 199, "Slot", "200");
  expectRefused({
      at("units.csv", 4) + "Slot: 0 is outside 1..249",
      at("units.csv", 5) + "Slot: 250 is outside 1..249",
      at("units.csv", 6) + "Slot: 'x' is not a number",
      at("units.csv", 7) + "Slot: 99999999999 is outside 1..249",
      at("units.csv", 9) + "Slot: 7 is given twice (line 8 too)",
      at("formations.csv", 200) + "Slot: 200 is outside 1..199",
  });
}

TEST_F(ImportErrors, BadHeaders) {
  replaceText("units.csv", ",Cost,", ",Costs,");
  // units.csv has a Size column already, so renaming Men makes a duplicate and not an unknown
  // name.
  replaceText("units.csv", ",Men,", ",Size,");
  // Losing the Slot header gives two errors: the new name is unknown, and the column that rows
  // need is missing.
  replaceText("weapons.csv", "Slot,", "Number,");
  expectRefused({
      at("units.csv", 1) + "'Size' is a column twice",
      at("units.csv", 1) + "'Costs' is not a column of units.csv",
      at("weapons.csv", 1) + "'Number' is not a column of weapons.csv",
      at("weapons.csv", 1) + "there is no Slot column",
  });
}

TEST_F(ImportErrors, RowsThatAreNotCsvOrDoNotFitTheHeader) {
  // The leading newline ties the match to the start of a row. The added cell makes 43 where the
  // header has 42.
  replaceText("units.csv", "\n7,", "\n7,extra,");
  replaceText("formations.csv", "\n3,", "\n3,a\"b");
  expectRefused({
      at("units.csv", 8) + "43 cells, but the header has 42",
      (csv() / "formations.csv").string() + ": line 4: not valid CSV (a quote is out of place)",
  });
}

TEST_F(ImportErrors, AQuoteLeftOpenAtTheEnd) {
  std::string text = readText(csv() / "weapons.csv");
  writeText(csv() / "weapons.csv", text + "250,\"open");
  expectRefused({(csv() / "weapons.csv").string() +
                 ": line 251: not valid CSV (a quoted cell is not closed)"});
}

TEST_F(ImportErrors, MissingFilesAndDirectories) {
  // Without a target the closing line carries no error count, so expectRefused does not fit here.
  const Outcome noOb = runOb({"import", csv().string(), (dir / "OBXX").string()});
  EXPECT_EQ(noOb.status, 1);
  EXPECT_EQ(noOb.err, "varnek-ob: " + (dir / "OBXX").string() +
                          ": No such file or directory\nvarnek-ob: nothing was written\n");

  fs::remove_all(csv());
  expectRefused({csv().string() + ": No such file or directory"});
  // An empty directory gets a different error from a missing one.
  fs::create_directory(csv());
  expectRefused({csv().string() + ": holds none of units.csv, weapons.csv and formations.csv"});
}

TEST_F(ImportErrors, AReadOnlyTargetIsRefusedBeforeAnyFileIsWritten) {
  setCell("weapons.csv", 3, "Range", "77");
  // The target is OBPZ in both rounds. A read-only OBBR must stop the import too, because a weapon
  // edit is written to the other files of the set.
  for (const char* name : {"OBPZ", "OBBR"}) {
    SCOPED_TRACE(name);
    testing_support::setReadOnly(dir / name);
    const Outcome run = runOb({"import", csv().string(), (dir / "OBPZ").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(std::string(name) + ": is read-only"), std::string::npos) << run.err;
    EXPECT_EQ(readSet(dir.path()), before);
    // Clears the flag so that the second round is refused because of OBBR and not because OBPZ is
    // still read-only.
    testing_support::setReadOnly(dir / name, false);
  }
}

TEST_F(ImportErrors, SlotsAndColumnsLeftOutKeepTheirValues) {
  // A row of empty cells, as a spreadsheet saves a cleared row, holds no slot either.
  writeText(csv() / "units.csv", "Cost,Slot\n99,5\n,\n\n,\n");
  fs::remove(csv() / "weapons.csv");
  fs::remove(csv() / "formations.csv");
  const Outcome run = runOb({"import", csv().string(), (dir / "OBPZ").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "unit 5 \"Pz IIIJ\" Cost: 54 -> 99\n1 field changed; saved\n");
  const Outcome diff = runOb({"diff", (dir / "OBPZ").string(), (dir / "OBPZ").string()});
  EXPECT_EQ(diff.status, 0);
  auto after = readSet(dir.path());
  EXPECT_EQ(after.at("OBPZ")[24750 + 5], 99);
  // Puts the old Cost back at 24750 + 5 and then compares the whole set, which proves that no
  // other byte of it changed.
  after.at("OBPZ")[24750 + 5] = before.at("OBPZ")[24750 + 5];
  EXPECT_EQ(after, before);
}

}  // namespace
