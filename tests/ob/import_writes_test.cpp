// What an import writes: exactly the bytes of the fields whose value changed, in the loaded
// file and, for weapons, in each of the five, even where the five weapon sections differ.

#include <gtest/gtest.h>

#include "data/layout.h"
#include "ob_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace ob_test;
using testing_support::TempDir;
namespace o = data::offset;

// The offsets at which two files differ.
std::vector<std::size_t> differences(const Bytes& a, const Bytes& b) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) at.push_back(i);
  }
  return at;
}

class ImportWrites : public ::testing::Test {
 protected:
  ImportWrites() {
    std::mt19937 random(7);
    set = writeRandomSet(dir.path(), random);
    // A set put together from two mods: OBBR's weapon section is its own.
    Bytes& br = set["OBBR"];
    const Bytes other = testing_support::randomObFile(random);
    std::copy(other.begin(), other.begin() + 9250, br.begin());
    br[o::range(3)] = 10;
    testing_support::writeBytes(dir / "OBBR", br);
  }

  Outcome import(const std::string& csv) {
    fs::create_directories(dir / "csv");
    writeText(dir / "csv" / "edit.csv", csv);
    fs::rename(dir / "csv" / "edit.csv", dir / "csv" / csvFile);
    return runOb({"import", (dir / "csv").string(), (dir / "OBPZ").string()});
  }

  TempDir dir;
  std::map<std::string, Bytes> set;
  std::string csvFile = "units.csv";
};

TEST_F(ImportWrites, AUnitFieldChangesItsByteInTheLoadedFileOnly) {
  const int cost = set["OBPZ"][o::cost(5)] == 77 ? 78 : 77;
  const Outcome run = import("Slot,Cost\n5," + std::to_string(cost) + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto after = readSet(dir.path());
  EXPECT_EQ(differences(set["OBPZ"], after.at("OBPZ")), std::vector<std::size_t>{o::cost(5)});
  for (const char* name : {"OBBR", "OBJA", "OBMA", "OBUS"}) {
    EXPECT_EQ(after.at(name), set[name]) << name;
  }
}

TEST_F(ImportWrites, AWeaponFieldChangesItsByteInEachOfTheFive) {
  csvFile = "weapons.csv";
  const int range = set["OBPZ"][o::range(3)] == 200 ? 201 : 200;
  const Outcome run = import("Slot,Range\n3," + std::to_string(range) + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto after = readSet(dir.path());
  for (std::string_view name : data::kObFileNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(differences(set[std::string(name)], after.at(std::string(name))),
              std::vector<std::size_t>{o::range(3)});
    EXPECT_EQ(after.at(std::string(name))[o::range(3)], range);
  }
  // OBBR held its own value; the report says what each file got.
  EXPECT_NE(run.out.find("the five weapon sections differ"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("OBBR: weapon 3 \""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Range: 10 -> " + std::to_string(range)), std::string::npos) << run.out;
}

TEST_F(ImportWrites, AChangedApValueKeepsAFollowingHeatValueAsItWas) {
  // Unit 20's Front Hull HEAT byte is 0: it reads as the AP value. A new AP value must not move it.
  Bytes& pz = set["OBPZ"];
  pz[o::armorVsAp(20, 1)] = 40;
  pz[o::armorVsHeat(20, 1)] = 0;
  testing_support::writeBytes(dir / "OBPZ", pz);
  const Outcome run = import("Slot,ArmorVsAp1\n20,50\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const Bytes after = readSet(dir.path()).at("OBPZ");
  EXPECT_EQ(after[o::armorVsAp(20, 1)], 50);
  EXPECT_EQ(after[o::armorVsHeat(20, 1)], 40);
  EXPECT_EQ(differences(pz, after).size(), 2u);
}

}  // namespace
