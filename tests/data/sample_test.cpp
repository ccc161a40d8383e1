// The sample set: what it must hold for trying the editor and for the other tests.

#include "sample/sample_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "data/codes.h"
#include "data/layout.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace o = data::offset;
using testing_support::Bytes;
using testing_support::TempDir;

TEST(SampleSet, IsDeterministicPerSeed) {
  for (std::string_view name : data::kObFileNames) {
    const Bytes a = sample::sampleObFile(name, 5);
    EXPECT_EQ(a, sample::sampleObFile(name, 5)) << name;
    EXPECT_NE(a, sample::sampleObFile(name, 6)) << name;
    // Strictly greater: a sample file has a tail after the part that the tables are read from.
    EXPECT_GT(a.size(), data::kObFileSize) << name;
  }
  EXPECT_THROW(sample::sampleObFile("OBXX"), std::invalid_argument);
}

TEST(SampleSet, NationalitiesFitEachFileAndWeaponsAreShared) {
  // The sets are compared whole, so a listed nationality that no unit has fails just as an
  // unlisted one does.
  const std::pair<const char*, std::set<int>> files[] = {{"OBPZ", {0, 11, 3, 6}},
                                                         {"OBBR", {7, 17, 8}},
                                                         {"OBUS", {12, 2, 1, 4, 10}},
                                                         {"OBMA", {14, 16, 15, 10, 6, 12, 7}},
                                                         {"OBJA", {13, 5, 9}}};
  // The weapons of OBPZ serve as the reference: the other four files must hold an equal weapon
  // table.
  const data::Tables pz = data::decodeObFile(sample::sampleObFile("OBPZ"));
  for (const auto& [name, nations] : files) {
    const data::Tables t = data::decodeObFile(sample::sampleObFile(name));
    std::set<int> seen;
    int units = 0;
    for (int s = 1; s <= 249; ++s) {
      if (t.units[s].Name.isBlank()) continue;
      ++units;
      seen.insert(t.units[s].Nationality);
    }
    EXPECT_EQ(seen, nations) << name;
    EXPECT_GE(units, 24) << name;
    EXPECT_EQ(t.weapons, pz.weapons) << name;
    int formations = 0;
    for (int s = 1; s <= 199; ++s) {
      const data::FormationRecord& g = t.formations[s];
      // A formation counts only if it has a name and its first member place is filled.
      if (g.Name.isBlank() || g.member(1) < 1) continue;
      ++formations;
      for (int m : g.Member) {
        // Places below 1 are empty and must not be looked up as units. Each filled one must name a
        // unit of the formation's own nationality.
        if (m >= 1) {
          EXPECT_EQ(t.units[m].Nationality, g.Nationality) << name << " formation " << s;
        }
      }
    }
    EXPECT_GE(formations, 5) << name;
  }
  const data::UnitRecord& first = pz.units[1];
  // Unit 1 must be usable as an example: named, with a cost above zero, and carrying a named
  // weapon in its first place.
  EXPECT_FALSE(first.Name.isBlank());
  EXPECT_GT(first.Cost, 0);
  EXPECT_TRUE(data::WeaponTable::isSlot(first.weapon(1)));
  EXPECT_FALSE(pz.weapons[first.weapon(1)].Name.isBlank());
}

TEST(SampleSet, HoldsTheAwkwardCases) {
  const Bytes b = sample::sampleObFile("OBPZ");
  const data::Tables t = data::decodeObFile(b);
  int zeroHeat = 0, largeAp = 0;
  for (const data::ScaledSlot& s : data::kScaledSlots) {
    EXPECT_FALSE(t.units[s.slot].Name.isBlank()) << s.slot;
    for (int f = 1; f <= 6; ++f) {
      // Counted on the raw file bytes, not on the decoded values; each comparison adds 0 or 1.
      largeAp += b[o::armorVsAp(s.slot, f)] >= 150;
      zeroHeat += b[o::armorVsHeat(s.slot, f)] == 0;
      // Sound armour: HEAT at least AP, though the scaled AP value may not fit a byte.
      EXPECT_GE(t.units[s.slot].armorVsHeat(f), t.units[s.slot].armorVsAp(f)) << s.slot;
    }
  }
  // A scaled slot adds at most 6, one for each armour value, so 36 takes at least six entries
  // whose AP bytes are all 150 or more.
  EXPECT_EQ(largeAp, 36);
  EXPECT_GE(zeroHeat, 12);

  // Names ended by a NUL in all three sections, nothing but NULs after it.
  const std::size_t nulNames[] = {o::weaponName(3), o::unitName(5), o::formationName(2)};
  for (std::size_t at : nulNames) {
    const auto begin = b.begin() + static_cast<std::ptrdiff_t>(at);
    const auto nul = std::find(begin, begin + 15, 0);
    // Stops the test here, because with no NUL found the next search would cover an empty range
    // and pass without checking anything.
    ASSERT_NE(nul, begin + 15) << at;
    EXPECT_EQ(std::find_if(nul, begin + 15, [](std::uint8_t c) { return c != 0; }), begin + 15);
  }

  // Each flag turns true once one of the first 30 units shows its case, so the cases may sit in
  // different units and their slots are left open.
  bool blankInside = false, leadingBlank = false, strayClass = false;
  for (int s = 1; s <= 30; ++s) {
    const data::UnitRecord& u = t.units[s];
    blankInside = blankInside || u.Name.isBlank();
    // Wholly blank names are left out, since one of them could otherwise satisfy both this flag
    // and the one above.
    leadingBlank = leadingBlank || (!u.Name.isBlank() && u.Name[0] == ' ');
    strayClass = strayClass || u.UnitClass >= data::kUnitClassCount;
    // Unlike the three flags, this holds for each of the 30 units: in the sound sample their date
    // codes all have a position in the date list.
    EXPECT_TRUE(data::datePositionOfCode(u.AvailableDate)) << s;
  }
  EXPECT_TRUE(blankInside && leadingBlank && strayClass);

  // Unmodelled bytes carry the pattern, the tail included.
  for (std::size_t at :
       {std::size_t{0}, std::size_t{4000}, std::size_t{7000}, std::size_t{9249}, std::size_t{20750},
        o::side(3) + 1, std::size_t{25750}, std::size_t{30000}, std::size_t{38100}, b.size() - 1}) {
    // The expected byte is worked out from the offset alone, so a byte that was moved or
    // overwritten shows up as a mismatch.
    EXPECT_EQ(b[at], sample::fillerByte(at)) << at;
  }
}

// The flaws on request differ from the sound sample in the flawed bytes only.
TEST(SampleSet, FlawsOnRequest) {
  for (std::string_view name : data::kObFileNames) {
    SCOPED_TRACE(name);
    const Bytes sound = sample::sampleObFile(name);
    const Bytes flawed = sample::sampleObFile(name, sample::kDefaultSeed, sample::Flaws::Included);
    // The loop at the end indexes both files by the size of the first, so unequal sizes must end
    // the test here.
    ASSERT_EQ(sound.size(), flawed.size());
    const data::Tables t = data::decodeObFile(flawed);
    EXPECT_EQ(t.units[9].AvailableDate, 5);
    EXPECT_FALSE(data::datePositionOfCode(5));
    // These are the three name fields that HoldsTheAwkwardCases checks for a NUL ending; the flaws
    // put a non-zero byte at positions 9, 12 and 3 of them.
    EXPECT_EQ(flawed[o::weaponName(3) + 9], 'X');
    EXPECT_EQ(flawed[o::unitName(5) + 12], '?');
    EXPECT_EQ(flawed[o::formationName(2) + 3], 0xDB);
    int heatBelowAp = 0;
    // Offsets that may differ between the two files, not ones that must. The loop below adds the
    // six HEAT bytes of each scaled slot, whether or not a flaw changed them.
    std::set<std::size_t> flawBytes{o::weaponName(3) + 9, o::unitName(5) + 12,
                                    o::formationName(2) + 3, o::unitAvailableDate(9)};
    for (const data::ScaledSlot& s : data::kScaledSlots) {
      for (int f = 1; f <= 6; ++f) {
        // The reverse of the rule for the sound sample, where HEAT is at least AP on the scaled
        // slots.
        heatBelowAp += t.units[s.slot].armorVsHeat(f) < t.units[s.slot].armorVsAp(f);
        flawBytes.insert(o::armorVsHeat(s.slot, f));
      }
    }
    EXPECT_GE(heatBelowAp, 6);
    for (std::size_t i = 0; i < sound.size(); ++i) {
      if (sound[i] != flawed[i]) {
        EXPECT_TRUE(flawBytes.count(i)) << i;
      }
    }
  }
}

TEST(SampleSet, RefusesToOverwriteUnlessAsked) {
  TempDir dir;
  // Neither "new" nor "set" exists yet, so the call has to create both levels.
  sample::writeSampleSet(dir / "new" / "set");
  const auto written = testing_support::readDirectory(dir / "new" / "set");
  EXPECT_EQ(written.size(), 5u);
  EXPECT_EQ(written.at("OBJA"), sample::sampleObFile("OBJA"));

  // One altered byte makes the file differ from the one written, so the check after the refused
  // call can tell that it was left alone.
  Bytes changed = written.at("OBBR");
  changed[0] = '!';
  testing_support::writeBytes(dir / "new" / "set" / "OBBR", changed);
  EXPECT_THROW(sample::writeSampleSet(dir / "new" / "set"), std::runtime_error);
  EXPECT_EQ(testing_support::readBytes(dir / "new" / "set" / "OBBR"), changed);
  // The last argument permits overwriting. The seed is the default one again, so OBBR must return
  // to the bytes read before the change.
  sample::writeSampleSet(dir / "new" / "set", sample::kDefaultSeed, true);
  EXPECT_EQ(testing_support::readBytes(dir / "new" / "set" / "OBBR"), written.at("OBBR"));

  // A lower-case OB file counts as existing too.
  testing_support::writeBytes(dir / "obus", {1, 2, 3});
  EXPECT_THROW(sample::writeSampleSet(dir.path()), std::runtime_error);
  // OBPZ was free to be written, so its absence shows that the refusal over obus came before any
  // file was created.
  EXPECT_FALSE(std::filesystem::exists(dir / "OBPZ"));
}

// Whatever stands in the way of one file is found before any is written: the set is replaced
// whole or left as it was, and the message gives the file and the system's reason.
TEST(SampleSet, ForceReplacesTheWholeSetOrNothing) {
  namespace fs = std::filesystem;
  // Each obstacle is applied to a complete, freshly written set; the message is compared only at
  // its end, because the path before it varies with the temporary directory.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> obstacle;
    const char* message;  // the end of the message
  };
  const std::vector<Case> cases{
      {"a directory in a file's place",
       [](const fs::path& set) {
         // The file has to go first, as a directory cannot be created under a name that a file
         // still holds.
         fs::remove(set / "OBPZ");
         fs::create_directory(set / "OBPZ");
       },
       "OBPZ: is not a regular file"},
      {"a read-only file", [](const fs::path& set) { testing_support::setReadOnly(set / "OBUS"); },
       "OBUS: is read-only"},
      {"a missing file and a directory in another's place",
       [](const fs::path& set) {
         // The missing OBBR is no obstacle by itself, but it would appear in the directory if
         // writing began before OBMA was checked.
         fs::remove(set / "OBBR");
         fs::remove(set / "OBMA");
         fs::create_directory(set / "OBMA");
       },
       "OBMA: is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path set = dir / "set";
    sample::writeSampleSet(set);
    c.obstacle(set);
    // Taken after the obstacle is in place, so the comparison below sees only what the refused
    // call did.
    const auto before = testing_support::readDirectory(set);
    try {
      sample::writeSampleSet(set, 7, true);
      // Reached only when the call returns without throwing, which would mean that the obstacle
      // went unnoticed.
      ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(std::string(e.what()).ends_with(c.message)) << e.what();
      // Joining an empty name adds a trailing separator, so the message must go on with an entry
      // inside the set.
      EXPECT_TRUE(std::string(e.what()).starts_with((set / "").string())) << e.what();
    }
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not the contents
    // of whole files.
    EXPECT_TRUE(testing_support::readDirectory(set) == before) << "the set was changed";
  }

  // A missing file is written with the rest.
  TempDir dir;
  sample::writeSampleSet(dir.path());
  fs::remove(dir / "OBJA");
  // With overwriting permitted, a gap in the set is no obstacle: OBJA is created and the other
  // four are replaced, all from seed 7.
  sample::writeSampleSet(dir.path(), 7, true);
  const auto written = testing_support::readDirectory(dir.path());
  ASSERT_EQ(written.size(), 5u);
  for (std::string_view name : data::kObFileNames) {
    EXPECT_EQ(written.at(std::string(name)), sample::sampleObFile(name, 7)) << name;
  }
}

// A directory that cannot be made is said so in the tool's words, with the system's reason.
TEST(SampleSet, ADirectoryThatCannotBeMadeIsNamed) {
  TempDir dir;
  testing_support::writeBytes(dir / "file", {1});
  // Two ways to fail: the target itself is a regular file, or its parent is one.
  for (const auto& target : {dir / "file", dir / "file" / "set"}) {
    try {
      sample::writeSampleSet(target);
      ADD_FAILURE() << "written into " << target;
    } catch (const std::runtime_error& e) {
      const std::string said = e.what();
      const std::string start = target.string() + ": cannot create the directory: ";
      // The system's wording is not compared; the size check only asks that some reason follows
      // the fixed start.
      EXPECT_TRUE(said.starts_with(start) && said.size() > start.size()) << said;
    }
  }
}
}  // namespace
