/*
 * Checks how an OB file becomes tables, both from bytes in memory through decodeObFile and from
 * disk through loadObFile and ObLoader. The decoding tests start from an image of letters,
 * overwrite a few bytes at the offsets of the layout and look at the matching table members. The
 * disk tests write files into a temporary directory and compare loads with each other or look at
 * the error, which carries the path and a reason.
 */
#include "data/load.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "data/layout.h"
#include "support/file_bytes.h"
#include "support/random_files.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::TempDir;

// Letters are never 0, so in this image a name ends early, or a HEAT value counts as missing, only
// where a test puts a zero. A size other than the default makes files that are too short.
Bytes letterImage(std::size_t size = data::kObFileSize) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>('a' + i % 26);
  return b;
}

// Adds no NUL and does not grow b, so the whole text must fit between at and the end of b.
void putText(Bytes& b, std::size_t at, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) b[at + i] = static_cast<std::uint8_t>(text[i]);
}

TEST(Load, NamesEndAtTheirFirstNul) {
  Bytes b = letterImage();
  putText(b, data::offset::weaponName(1), std::string("Rifle") + std::string(10, '\0'));
  putText(b, data::offset::unitName(2), std::string(1, '\0') + "GARBAGE");
  // The length 6 keeps the NUL inside the literal; without it the string would end after HQ and
  // the image's letters behind it would stay in the name.
  putText(b, data::offset::formationName(3), std::string("HQ\0xyz", 6));
  putText(b, data::offset::unitName(4), "  Lead Blanks  ");
  const data::Tables t = data::decodeObFile(b);
  EXPECT_EQ(t.weapons[1].Name.text(), "Rifle          ");
  EXPECT_TRUE(t.units[2].Name.isBlank());
  EXPECT_EQ(t.formations[3].Name.text(), "HQ             ");
  EXPECT_EQ(t.units[4].Name.text(), "  Lead Blanks  ");
  // A name without NUL keeps all 15 bytes.
  EXPECT_EQ(t.units[249].Name.text().size(), 15u);
}

// A HEAT byte of 0 takes over the AP value after scaling: at slot 14 facing 1, AP 100 becomes 174
// and HEAT reads 174 as well. A HEAT byte other than 0 is taken as it stands, so slot 25 facing 6
// gives AP 745 but HEAT 9.
TEST(Load, ArmourScalingAndZeroHeat) {
  Bytes b = letterImage();
  b[data::offset::armorVsAp(14, 1)] = 100;
  b[data::offset::armorVsHeat(14, 1)] = 0;
  b[data::offset::armorVsAp(27, 1)] = 150;
  b[data::offset::armorVsHeat(27, 1)] = 0;
  b[data::offset::armorVsAp(14, 7)] = 30;  // Top is never scaled
  b[data::offset::armorVsHeat(14, 7)] = 0;
  b[data::offset::armorVsAp(25, 6)] = 255;
  b[data::offset::armorVsHeat(25, 6)] = 9;
  b[data::offset::armorVsAp(26, 2)] = 40;
  b[data::offset::armorVsAp(3, 2)] = 33;
  b[data::offset::armorVsHeat(3, 2)] = 0;
  const data::Tables t = data::decodeObFile(b);
  EXPECT_EQ(t.units[14].armorVsAp(1), 174);
  EXPECT_EQ(t.units[14].armorVsHeat(1), 174);
  EXPECT_EQ(t.units[27].armorVsHeat(1), 261);
  EXPECT_EQ(t.units[14].armorVsAp(7), 30);
  EXPECT_EQ(t.units[14].armorVsHeat(7), 30);
  EXPECT_EQ(t.units[25].armorVsAp(6), 745);
  EXPECT_EQ(t.units[25].armorVsHeat(6), 9);
  EXPECT_EQ(t.units[26].armorVsAp(2), 40);
  EXPECT_EQ(t.units[3].armorVsAp(2), 33);
  EXPECT_EQ(t.units[3].armorVsHeat(2), 33);
}

// The values expected here lie outside the letter codes 97 to 122 of the image, so a field read
// from an untouched byte cannot pass.
TEST(Load, FieldsComeFromTheirOwnBytes) {
  Bytes b = letterImage();
  b[data::offset::apPenetration(249)] = 201;
  b[data::offset::hePenetration(249)] = 202;
  b[data::offset::side(100)] = 1;
  // The byte after Side must not be read: taken together as a little-endian pair, 1 and 99 would
  // give 25345.
  b[data::offset::side(100) + 1] = 99;
  b[data::offset::apAmmo(7, 4)] = 44;
  b[data::offset::unitWeapon(7, 3)] = 250;
  b[data::offset::member(199, 10)] = 249;
  b[data::offset::formationType(199)] = 5;
  b[data::offset::unitAvailableDate(1)] = 15;
  const data::Tables t = data::decodeObFile(b);
  EXPECT_EQ(t.weapons[249].ApPenetration, 201);
  EXPECT_EQ(t.weapons[249].HePenetration, 202);
  EXPECT_EQ(t.units[100].Side, 1);
  EXPECT_EQ(t.units[7].apAmmo(4), 44);
  EXPECT_EQ(t.units[7].weapon(3), 250);
  EXPECT_EQ(t.formations[199].member(10), 249);
  EXPECT_EQ(t.formations[199].FormationType, 5);
  EXPECT_EQ(t.units[1].AvailableDate, 15);
}

TEST(Load, RandomFileGivesNumberedSlotsAndNamesWithoutNul) {
  TempDir dir;
  std::mt19937 random(7);
  const Bytes b = testing_support::randomObFile(random, 4);
  testing_support::writeBytes(dir / "OBPZ", b);
  const data::Tables t = data::loadObFile(dir / "OBPZ");
  for (int s = 1; s <= 249; ++s) {
    ASSERT_EQ(t.units[s].Number, s);
    ASSERT_EQ(t.weapons[s].Number, s);
    ASSERT_EQ(t.units[s].Name.view().find('\0'), std::string_view::npos);
    ASSERT_EQ(t.weapons[s].Name.view().find('\0'), std::string_view::npos);
    for (int f = 1; f <= 7; ++f) {
      // Only entries whose HEAT byte is 0 are compared; the others have a value of their own.
      if (b[data::offset::armorVsHeat(s, f)] == 0) {
        ASSERT_EQ(t.units[s].armorVsHeat(f), t.units[s].armorVsAp(f)) << s;
      }
    }
  }
  for (int s = 1; s <= 199; ++s) {
    ASSERT_EQ(t.formations[s].Number, s);
    ASSERT_EQ(t.formations[s].Name.view().find('\0'), std::string_view::npos);
  }
  EXPECT_EQ(data::loadObFile(dir / "OBPZ"), t);
}

TEST(Load, RefusesFilesItCannotUse) {
  TempDir dir;
  testing_support::writeBytes(dir / "SHORT", letterImage(data::kObFileSize - 1));
  testing_support::writeBytes(dir / "EXACT", letterImage(data::kObFileSize));
  std::filesystem::create_directory(dir / "ADIR");
  struct Case {
    const char* name;
    const char* reason;
  };
  std::vector<Case> cases = {{"MISSING", "No such file"},
                             {"SHORT", "too short to be an OB file"},
                             {"ADIR", "is not a regular file"}};
#ifndef _WIN32
  // Opening a FIFO for reading waits for a writer that never comes; it must be refused.
  ASSERT_EQ(::mkfifo((dir / "FIFO").c_str(), 0600), 0);
  cases.push_back({"FIFO", "is not a regular file"});
#endif
  for (const Case& c : cases) {
    try {
      data::loadObFile(dir / c.name);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const data::ObFileError& e) {
      EXPECT_EQ(e.path(), dir / c.name);
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
      EXPECT_NE(std::string(e.what()).find((dir / c.name).string()), std::string::npos);
    }
  }
  EXPECT_NO_THROW(data::loadObFile(dir / "EXACT"));
  // Bytes in memory have no path to report, so a short buffer throws std::invalid_argument and not
  // ObFileError.
  EXPECT_THROW(data::decodeObFile(letterImage(100)), std::invalid_argument);
}

// One loader and one table set for a run of loads, as the editor keeps them.
TEST(Load, ALoaderReusesItsTablesAndKeepsThemOnARefusedFile) {
  TempDir dir;
  std::mt19937 random(11);
  testing_support::writeBytes(dir / "FIRST", testing_support::randomObFile(random));
  testing_support::writeBytes(dir / "SECOND", testing_support::randomObFile(random));
  testing_support::writeBytes(dir / "SHORT", letterImage(data::kObFileSize - 1));
  data::ObLoader loader;
  auto tables = std::make_unique<data::Tables>();
  loader.load(dir / "FIRST", *tables);
  EXPECT_TRUE(*tables == data::loadObFile(dir / "FIRST"));
  loader.load(dir / "SECOND", *tables);
  // Kept apart from tables, so that the two refused loads below can be checked for leaving the
  // earlier content whole.
  const data::Tables second = data::loadObFile(dir / "SECOND");
  EXPECT_TRUE(*tables == second);
  EXPECT_THROW(loader.load(dir / "SHORT", *tables), data::ObFileError);
  EXPECT_THROW(loader.load(dir / "MISSING", *tables), data::ObFileError);
  EXPECT_TRUE(*tables == second);
  // After a refusal the buffer serves the next file as before.
  loader.load(dir / "FIRST", *tables);
  EXPECT_TRUE(*tables == data::loadObFile(dir / "FIRST"));
}

}  // namespace
