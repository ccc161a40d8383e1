// Load followed by save without edits, over files of random bytes.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/layout.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/save.h"
#include "support/file_bytes.h"
#include "support/random_files.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::TempDir;

// A run of length bytes starting at offset at in a file image.
struct Field {
  std::size_t at;
  std::size_t length;  // 15 for a name entry
};

// Lists the bytes of the weapon section: for each of the slots 1 to 249 one name of 15 bytes and
// twelve single bytes, so 27 bytes a slot and 6723 in all. Slots start at 1.
std::vector<Field> weaponFields() {
  namespace o = data::offset;
  std::vector<Field> fields;
  for (int s = 1; s <= 249; ++s) {
    fields.push_back({o::weaponName(s), 15});
    for (std::size_t at :
         {o::weaponClass(s), o::weaponSize(s), o::projectileSize(s), o::hePenetration(s),
          o::apPenetration(s), o::heSoftAttack(s), o::apSoftAttack(s), o::accuracy(s), o::range(s),
          o::hvapRange(s), o::hvapPenetration(s), o::heatPenetration(s)}) {
      fields.push_back({at, 1});
    }
  }
  return fields;
}

// Once a NUL is met, ended stays set, so that byte and the rest of the 15 become blanks, whatever
// they held. A name "AB", NUL, "xyz..." ends up as "AB" and 13 blanks; a name without a NUL is
// left as it is.
void blankAfterNul(Bytes& b, std::size_t at) {
  bool ended = false;
  for (std::size_t i = at; i < at + 15; ++i) {
    ended = ended || b[i] == 0;
    if (ended) b[i] = ' ';
  }
}

// What a save without edits must leave: name tails after a NUL become blanks, a zero HEAT
// byte becomes its facing's loaded AP value, or stays 0 where that value exceeds a byte.
Bytes expectedLoadedFile(Bytes b) {
  namespace o = data::offset;
  for (int s = 1; s <= 249; ++s) {
    blankAfterNul(b, o::unitName(s));
    for (int f = 1; f <= 7; ++f) {
      // A HEAT byte other than zero stands for itself and comes back unchanged.
      if (b[o::armorVsHeat(s, f)] != 0) continue;
      const float k = data::armorFactor(s, f);
      const int ap = b[o::armorVsAp(s, f)];
      // With factor kNone the AP byte is already the loaded value; otherwise scaleUp gives it. An
      // AP byte that loads as 299 does not fit the HEAT byte, so the zero stays.
      const int loaded = k == data::factor::kNone ? ap : data::scaleUp(ap, k);
      b[o::armorVsHeat(s, f)] = static_cast<std::uint8_t>(loaded > 255 ? 0 : loaded);
    }
  }
  for (int s = 1; s <= 199; ++s) blankAfterNul(b, o::formationName(s));
  return b;
}

// Expected effect of the weapon section on one of the five files: the source's weapon bytes
// replace those of b, with name tails blanked afterwards. For the loaded file itself the copy
// changes nothing and only the blanking counts, which expectedLoadedFile leaves out for weapon
// names.
Bytes withWeaponsOf(Bytes b, const Bytes& source) {
  for (const Field& f : weaponFields()) {
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(f.at), f.length,
                b.begin() + static_cast<std::ptrdiff_t>(f.at));
  }
  for (int s = 1; s <= 249; ++s) blankAfterNul(b, data::offset::weaponName(s));
  return b;
}

TEST(SaveRoundTrip, RandomFilesChangeOnlyNameTailsAndZeroHeat) {
  // The fixed seed gives the same files on each run, so a reported round and offset can be
  // reproduced.
  std::mt19937 random(20240611);
  for (int round = 0; round < 12; ++round) {
    TempDir dir;
    std::vector<Bytes> before;
    for (std::string_view name : data::kObFileNames) {
      before.push_back(testing_support::randomObFile(random));
      testing_support::writeBytes(dir / std::string(name), before.back());
    }
    const std::size_t loaded = random() % data::kObFileNames.size();
    const std::string loadedName(data::kObFileNames[loaded]);
    data::Tables tables = data::loadObFile(dir / loadedName);
    // A copy is needed because saveObFiles may update the tables it is given.
    const data::Tables asLoaded = tables;

    const data::SaveResult result = data::saveObFiles(tables, dir.path(), loadedName);
    ASSERT_TRUE(result) << result.failure().text();
    EXPECT_EQ(tables, asLoaded) << "an unedited save changed the records";

    for (std::size_t i = 0; i < before.size(); ++i) {
      const std::string name(data::kObFileNames[i]);
      // Only the loaded file gets its units and formations normalised; the others keep theirs byte
      // for byte, NUL tails and zero HEAT bytes included.
      Bytes expected = i == loaded ? expectedLoadedFile(before[i]) : before[i];
      expected = withWeaponsOf(expected, before[loaded]);
      const Bytes after = testing_support::readBytes(dir / name);
      // Equal sizes are asserted first so that the byte loop cannot index past the end of
      // expected.
      ASSERT_EQ(after.size(), before[i].size()) << name;
      for (std::size_t at = 0; at < after.size(); ++at) {
        ASSERT_EQ(after[at], expected[at]) << "round " << round << ", " << name << " offset " << at;
      }
    }
    // A second save finds nothing left to change.
    const auto once = testing_support::readDirectory(dir.path());
    ASSERT_TRUE(data::saveObFiles(tables, dir.path(), loadedName));
    EXPECT_EQ(testing_support::readDirectory(dir.path()), once);
    EXPECT_EQ(data::loadObFile(dir / loadedName), asLoaded);
  }
}

}  // namespace
