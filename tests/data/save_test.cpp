/*
 * Runs saves against real files in a temporary directory and checks which sections reach which
 * file, what the save changes in the tables in memory, how it treats links, permission bits and
 * the case of names, and what it refuses. SampleSet supplies the directory, the loaded tables and
 * the loaded name; a test edits these, calls save, then compares bytes at the layout offsets or
 * snapshots of the directory. Refusals are table-driven, with a new SampleSet for each case. The
 * snapshot must be taken after the set is arranged and before the save.
 */
#include "data/save.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "data/layout.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/system_files.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace o = data::offset;
using testing_support::Bytes;
using testing_support::readBytes;
using testing_support::readDirectory;
using testing_support::TempDir;

// A sample set in its own directory with OBPZ loaded.
struct SampleSet {
  // The files must be written before OBPZ can be loaded; dir, tables and name are already
  // constructed when this body runs.
  SampleSet() {
    testing_support::writeSampleSet(dir.path());
    tables = data::loadObFile(dir / "OBPZ");
  }
  // Reads name at the time of the call, so a refusal case can switch the loaded file by assigning
  // to it.
  data::SaveResult save() { return save(name); }
  data::SaveResult save(const std::string& loaded) {
    return data::saveObFiles(tables, dir.path(), loaded);
  }
  // Sorted because directory_iterator gives no fixed order. The lock file is left out, so a
  // comparison shows only data files and any leftovers of a save.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      if (e.path().filename() != data::sys::kLockFileName) {
        names.push_back(e.path().filename().string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir dir;
  data::Tables tables;
  std::string name = "OBPZ";  // the loaded file
};

// GoogleTest constructs the fixture anew for each test, so edits to the tables or files never
// carry over.
class Save : public ::testing::Test, public SampleSet {};

TEST_F(Save, WeaponsReachAllFiveAndUnitsOnlyTheLoadedFile) {
  const auto before = readDirectory(dir.path());
  // Seven characters, so the stored name must be padded with eight blanks to fill its 15 bytes.
  tables.weapons[5].Name = "Long 88";
  tables.weapons[5].Accuracy = 13;
  tables.units[3].Cost = 77;
  tables.formations[1].member(10) = 249;
  const data::SaveResult result = save();
  ASSERT_TRUE(result) << result.failure().text();
  // failure() may also be called on a successful result and then has an empty text.
  EXPECT_TRUE(result.failure().text().empty());

  for (std::string_view name : data::kObFileNames) {
    const Bytes after = readBytes(dir / std::string(name));
    EXPECT_EQ(std::string(after.begin() + o::weaponName(5), after.begin() + o::weaponName(5) + 15),
              "Long 88        ")
        << name;
    EXPECT_EQ(after[o::accuracy(5)], 13) << name;
    const Bytes& old = before.at(std::string(name));
    const bool loaded = name == "OBPZ";
    EXPECT_EQ(after[o::cost(3)], loaded ? 77 : old[o::cost(3)]) << name;
    EXPECT_EQ(after[o::member(1, 10)], loaded ? 249 : old[o::member(1, 10)]) << name;
    if (!loaded) {
      // Units and formations of the other files are not touched at all.
      EXPECT_TRUE(std::equal(after.begin() + 7000, after.end(), old.begin() + 7000)) << name;
    }
  }
  // The exact list also proves that no temporary or backup file stays behind.
  EXPECT_EQ(entries(), (std::vector<std::string>{"OBBR", "OBJA", "OBMA", "OBPZ", "OBUS"}));
}

// OBPZ2 is none of the five names, so it receives the unit edit while its first 9250 bytes stay as
// they were. The weapon edit still goes to the five, which are saved alongside it.
TEST_F(Save, AFileWithAnotherNameGetsNoWeaponSection) {
  fs::copy_file(dir / "OBPZ", dir / "OBPZ2");
  tables = data::loadObFile(dir / "OBPZ2");
  const Bytes before = readBytes(dir / "OBPZ2");
  tables.weapons[1].Range = 3;
  tables.units[1].Men = 9;
  {
    const auto r = save("OBPZ2");
    ASSERT_TRUE(r) << r.failure().text();
  }
  const Bytes after = readBytes(dir / "OBPZ2");
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 9250, before.begin()));
  EXPECT_EQ(after[o::men(1)], 9);
  for (std::string_view name : data::kObFileNames) {
    EXPECT_EQ(readBytes(dir / std::string(name))[o::range(1)], 3) << name;
  }
}

// The loaded file is the entry that was read; another file that differs only in case is not it.
TEST_F(Save, TheLoadedFileIsTheEntryOfItsOwnSpelling) {
  // Where the file system ignores case, the two copies below would be one file and the test would
  // have no meaning.
  if (!testing_support::namesDifferInCase(dir.path())) GTEST_SKIP() << "names differ in case only";
  fs::copy_file(dir / "OBPZ", dir / "OBXX");
  fs::copy_file(dir / "OBPZ", dir / "obxx");
  const Bytes other = readBytes(dir / "OBXX");
  tables = data::loadObFile(dir / "obxx");
  tables.units[1].Men = 9;
  const data::SaveResult result = save("obxx");
  ASSERT_TRUE(result) << result.failure().text();
  EXPECT_EQ(readBytes(dir / "obxx")[o::men(1)], 9);
  EXPECT_EQ(readBytes(dir / "OBXX"), other);
}

// Scaled AP values lose precision in the byte, so the save puts the value a reload would give back
// into memory. For unit 14, 100 is stored as 57 and comes back as 99; for unit 25, 15 is stored as
// 8 and comes back as 16, so the value can also rise. HEAT stays at 100 although it equalled AP
// before the save.
TEST_F(Save, ScaledArmourIsRescaledInMemory) {
  tables.units[14].armorVsAp(1) = 100;
  tables.units[14].armorVsHeat(1) = 100;
  tables.units[25].armorVsAp(1) = 15;
  tables.units[25].armorVsHeat(1) = 15;
  const data::SaveResult result = save();
  ASSERT_TRUE(result) << result.failure().text();
  const Bytes after = readBytes(dir / "OBPZ");
  EXPECT_EQ(after[o::armorVsAp(14, 1)], 57);
  EXPECT_EQ(tables.units[14].armorVsAp(1), 99);
  EXPECT_EQ(tables.units[14].armorVsHeat(1), 100);
  EXPECT_EQ(after[o::armorVsAp(25, 1)], 8);
  EXPECT_EQ(tables.units[25].armorVsAp(1), 16);
  EXPECT_EQ(data::loadObFile(dir / "OBPZ").units[14].armorVsAp(1), 99);
}

TEST_F(Save, HeatAboveAByteIsSavedAsZeroOnlyWhenItEqualsTheApValue) {
  // AP 300 fits once scaled, as 172, but HEAT 300 does not fit its byte. Since both are equal,
  // HEAT can be stored as 0, which loads as the AP value; that is now 299, so both come back as
  // 299.
  tables.units[14].armorVsAp(1) = 300;
  tables.units[14].armorVsHeat(1) = 300;
  ASSERT_TRUE(save());
  const Bytes after = readBytes(dir / "OBPZ");
  EXPECT_EQ(after[o::armorVsAp(14, 1)], 172);
  EXPECT_EQ(after[o::armorVsHeat(14, 1)], 0);
  const data::UnitRecord reloaded = data::loadObFile(dir / "OBPZ").units[14];
  EXPECT_EQ(reloaded.armorVsAp(1), 299);
  EXPECT_EQ(reloaded.armorVsHeat(1), 299);
  // Memory holds what the reload gives.
  EXPECT_EQ(tables.units[14].armorVsAp(1), 299);
  EXPECT_EQ(tables.units[14].armorVsHeat(1), 299);

  // AP is 299 by now, so 301 neither fits a byte nor equals AP, and a zero would load as the wrong
  // value. The save has to refuse and leave the files alone.
  tables.units[14].armorVsHeat(1) = 301;
  const auto before = readDirectory(dir.path());
  const data::SaveResult refused = save();
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.failure().text().find("ArmorVsHeat(1) is 301"), std::string::npos)
      << refused.failure().text();
  EXPECT_EQ(readDirectory(dir.path()), before);
}

TEST_F(Save, KeepsPermissionBits) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no permission bits but read-only";
#endif
  // Two different modes, one on the loaded file and one on another, so a single default mode given
  // to written files would fail the test.
  fs::permissions(dir / "OBBR", fs::perms(0640));
  fs::permissions(dir / "OBPZ", fs::perms(0604));
  ASSERT_TRUE(save());
  EXPECT_EQ(fs::status(dir / "OBBR").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status(dir / "OBPZ").permissions(), fs::perms(0604));
}

TEST_F(Save, WritesThroughSymbolicLinksIntoTheRealDirectory) {
  if (!testing_support::makesSymbolicLinks(dir.path())) GTEST_SKIP() << "no symbolic links here";
  TempDir real;
  for (std::string_view n : data::kObFileNames) {
    const std::string name(n);
    // rename cannot move a file between file systems, so both temporary directories have to lie on
    // the same one.
    fs::rename(dir / name, real / name);
    fs::create_symlink(real / name, dir / name);
  }
  // The loaded file under another name that links to OBPZ: one file, both sections.
  fs::create_symlink(real / "OBPZ", dir / "MINE");
  // MINE is none of the five names but resolves to OBPZ, so that one file must end up with the
  // unit edit and the weapon edit together.
  tables = data::loadObFile(dir / "MINE");
  tables.units[2].Speed = 31;
  tables.weapons[2].Range = 41;
  ASSERT_TRUE(save("MINE"));
  for (std::string_view n : data::kObFileNames) {
    EXPECT_TRUE(fs::is_symlink(dir / std::string(n))) << n;
    EXPECT_EQ(readBytes(real / std::string(n))[o::range(2)], 41) << n;
  }
  EXPECT_EQ(readBytes(real / "OBPZ")[o::speed(2)], 31);
  // A count of 1 and exactly five entries show that no extra link or temporary file is left in the
  // real directory. The link directory holds the five links and MINE, hence six.
  EXPECT_EQ(fs::hard_link_count(real / "OBPZ"), 1u);
  EXPECT_EQ(std::distance(fs::directory_iterator(real.path()), fs::directory_iterator()), 5);
  EXPECT_EQ(entries().size(), 6u);
}

TEST_F(Save, MatchesTheFiveNamesInAnyCase) {
  fs::rename(dir / "OBPZ", dir / "obpz");
  fs::rename(dir / "OBUS", dir / "ObUs");
  // The list is in byte order, where capitals sort before small letters: ObUs follows OBPZ's old
  // place and obpz comes last.
  if (entries() != std::vector<std::string>{"OBBR", "OBJA", "OBMA", "ObUs", "obpz"}) {
    GTEST_SKIP() << "a rename in case only changes nothing here";
  }
  // Finds the entry under its actual spelling, since a plain "OBPZ" no longer names a file here.
  tables = data::loadObFile(data::requireObEntry(dir.path(), "OBPZ"));
  tables.weapons[7].Accuracy = 2;
  tables.units[4].Radio = 1;
  {
    const auto r = save("obpz");
    ASSERT_TRUE(r) << r.failure().text();
  }
  // The save must keep the spelling found on disk and not add entries in capitals.
  EXPECT_EQ(entries(), (std::vector<std::string>{"OBBR", "OBJA", "OBMA", "ObUs", "obpz"}));
  EXPECT_EQ(readBytes(dir / "obpz")[o::radio(4)], 1);
  EXPECT_EQ(readBytes(dir / "ObUs")[o::accuracy(7)], 2);
  // The loaded name may be given in another case too.
  tables.units[4].Radio = 0;
  ASSERT_TRUE(save("OBPZ"));
  EXPECT_EQ(readBytes(dir / "obpz")[o::radio(4)], 0);
}

// Every refusal leaves all files and the directory exactly as they were.
TEST(SaveRefusal, RefusesBeforeTouchingAnyFile) {
  // One refusal: arrange spoils a freshly loaded set, on disk or in memory, and each string in
  // inError must occur in the message. The flags mark cases that the file system may be unable to
  // set up.
  struct Case {
    const char* what;
    std::function<void(SampleSet&)> arrange;
    std::vector<std::string> inError;
    bool needsLinks = false;  // symbolic links
    bool needsCase = false;   // names that differ in case only
  };
  // The range check for scaled armour concerns the stored value: 300 for unit 14 passes in an
  // earlier test because it is stored as 172, while 760 for unit 25 fails because 260 is still
  // above 255.
  const std::vector<Case> cases{
      {"read-only target",
       [](SampleSet& t) { fs::permissions(t.dir / "OBJA", fs::perms(0444)); },
       {"OBJA", "read-only"}},
      {"missing fifth file",
       [](SampleSet& t) { fs::remove(t.dir / "OBUS"); },
       {"OBUS", "No such file"}},
      {"short file",
       [](SampleSet& t) { fs::resize_file(t.dir / "OBMA", data::kObFileSize - 1); },
       {"OBMA", "too short"}},
      {"short loaded file",
       [](SampleSet& t) { fs::resize_file(t.dir / "OBPZ", 100); },
       {"OBPZ", "too short"}},
      {"directory in place of a file",
       [](SampleSet& t) {
         fs::remove(t.dir / "OBBR");
         fs::create_directory(t.dir / "OBBR");
       },
       {"OBBR", "is not a regular file"}},
#ifndef _WIN32
      {"FIFO in place of a file",
       [](SampleSet& t) {
         fs::remove(t.dir / "OBJA");
         // ASSERT_EQ needs a function returning void, which this lambda is; on failure it leaves
         // only the lambda, not the whole test.
         ASSERT_EQ(::mkfifo((t.dir / "OBJA").c_str(), 0600), 0);
       },
       {"OBJA", "is not a regular file"}},
#endif
      // Renaming the new file over one name would leave the other with its old bytes.
      {"two of the five hard-linked",
       [](SampleSet& t) {
         fs::remove(t.dir / "OBMA");
         // The name must be free before a hard link can be created, hence the removal first.
         fs::create_hard_link(t.dir / "OBJA", t.dir / "OBMA");
       },
       {"OBMA", "is the same file as OBJA"}},
      {"two of the five linked to one file",
       [](SampleSet& t) {
         fs::rename(t.dir / "OBJA", t.dir / "shared");
         fs::remove(t.dir / "OBMA");
         // A relative target is resolved from the directory of the link, so both names lead to the
         // file just renamed to shared.
         fs::create_symlink("shared", t.dir / "OBJA");
         fs::create_symlink("shared", t.dir / "OBMA");
       },
       {"OBMA", "is the same file as OBJA"},
       true},
      {"one of the five linked to the loaded file",
       [](SampleSet& t) {
         fs::remove(t.dir / "OBJA");
         fs::create_symlink("OBPZ", t.dir / "OBJA");
       },
       {"OBPZ", "is the same file as OBJA"},
       true},
      {"loaded file hard-linked to one of the five",
       [](SampleSet& t) {
         fs::create_hard_link(t.dir / "OBPZ", t.dir / "MINE");
         // Makes MINE the loaded file. A hard link is refused here, whereas a symbolic link to
         // OBPZ under the same name is accepted in the link test above.
         t.name = "MINE";
       },
       {"OBPZ", "is the same file as MINE"}},
      {"two entries for one name",
       [](SampleSet& t) { fs::copy_file(t.dir / "OBJA", t.dir / "obja"); },
       {"OBJA", "obja"},
       false,
       true},
      {"unit value too large",
       [](SampleSet& t) { t.tables.units[3].Cost = 300; },
       {"unit 3", "Cost is 300"}},
      {"negative formation member",
       [](SampleSet& t) { t.tables.formations[2].member(4) = -1; },
       {"formation 2", "Member(4) is -1"}},
      {"weapon value too large",
       [](SampleSet& t) { t.tables.weapons[249].HvapRange = 256; },
       {"weapon 249", "HvapRange is 256"}},
      {"scaled armour beyond a byte",
       [](SampleSet& t) { t.tables.units[25].armorVsAp(6) = 760; },
       {"unit 25", "ArmorVsAp(6) is 760, stored as 260"}},
  };
  for (const Case& c : cases) {
    SampleSet t;
    if ((c.needsLinks && !testing_support::makesSymbolicLinks(t.dir.path())) ||
        (c.needsCase && !testing_support::namesDifferInCase(t.dir.path()))) {
      // Passes over just this case; GTEST_SKIP would end the test and drop the cases after it.
      continue;
    }
    c.arrange(t);
    // Taken after arrange, whose own changes must not count as changes by the save.
    const auto before = readDirectory(t.dir.path());
    const auto names = t.entries();
    const data::Tables tablesBefore = t.tables;
    const data::SaveResult result = t.save();
    EXPECT_FALSE(result) << c.what;
    for (const std::string& part : c.inError) {
      EXPECT_NE(result.failure().text().find(part), std::string::npos)
          << c.what << ": " << result.failure().text();
    }
    EXPECT_EQ(readDirectory(t.dir.path()), before) << c.what;
    EXPECT_EQ(t.entries(), names) << c.what;
    // A successful save may rescale armour in memory, so the tables are compared too: a refusal
    // must not leave them half updated.
    EXPECT_EQ(t.tables, tablesBefore) << c.what;
  }
}

TEST_F(Save, RefusesANameWithADirectoryPart) {
  // The loaded name must be a plain entry of the directory; a path leading out of it and an empty
  // name are both refused.
  EXPECT_FALSE(save("../OBPZ"));
  EXPECT_FALSE(save(""));
}

}  // namespace
