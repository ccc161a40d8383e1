// The vector decoder against the field-by-field one, decoding into tables already in use, and
// decoding chosen tables only.

#include "data/decode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "data/layout.h"
#include "support/random_files.h"

namespace {

using testing_support::Bytes;

// Tables are some 44 KB each: keep them off the stack.
std::unique_ptr<data::Tables> scalarDecode(const Bytes& b) {
  auto t = std::make_unique<data::Tables>();
  data::decodeObFileScalar(b, *t);
  return t;
}

std::unique_ptr<data::Tables> vectorDecode(const Bytes& b) {
  auto t = std::make_unique<data::Tables>();
  data::decodeObFile(b, *t);
  return t;
}

// Where the two differ, the first differing record, so that a failure says which run is wrong.
std::string firstDifference(const data::Tables& a, const data::Tables& b) {
  for (int s = 1; s <= data::kUnitSlots; ++s)
    if (!(a.units[s] == b.units[s])) return "unit " + std::to_string(s);
  for (int s = 1; s <= data::kWeaponSlots; ++s)
    if (!(a.weapons[s] == b.weapons[s])) return "weapon " + std::to_string(s);
  for (int s = 1; s <= data::kFormationSlots; ++s)
    if (!(a.formations[s] == b.formations[s])) return "formation " + std::to_string(s);
  return "";
}

TEST(Decode, VectorAndScalarDecodersAgreeOnRandomFiles) {
  if (!data::hasVectorDecoder()) GTEST_SKIP() << "this machine decodes field by field only";
  std::mt19937 random(1492);
  for (int round = 0; round < 40; ++round) {
    // From mostly zeros to almost none, so that both sides of every HEAT and NUL rule occur.
    const Bytes b = testing_support::randomObFile(random, 1 + round % 8);
    EXPECT_EQ(firstDifference(*vectorDecode(b), *scalarDecode(b)), "") << "round " << round;
  }
}

TEST(Decode, VectorAndScalarDecodersAgreeOnTrickyFiles) {
  if (!data::hasVectorDecoder()) GTEST_SKIP() << "this machine decodes field by field only";
  struct Case {
    const char* what;
    std::function<std::uint8_t(std::size_t)> byteAt;
  };
  const Case cases[] = {
      {"all zero", [](std::size_t) { return 0; }},
      {"all 255", [](std::size_t) { return 255; }},
      {"all 128, the sign bit of a byte", [](std::size_t) { return 128; }},
      {"zero and 255 alternating", [](std::size_t i) { return i % 2 ? 255 : 0; }},
      {"every seventh byte zero", [](std::size_t i) { return i % 7 ? i % 251 + 1 : 0; }},
      {"the offset's low byte", [](std::size_t i) { return i & 0xFF; }},
  };
  for (const Case& c : cases) {
    Bytes b(data::kObFileSize);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = c.byteAt(i);
    // A run that loaded or stored one element too many would show as a neighbour's value.
    EXPECT_EQ(firstDifference(*vectorDecode(b), *scalarDecode(b)), "") << c.what;
  }
}

// A second load into the same tables leaves nothing of the first file.
TEST(Decode, OverwritesTablesInUse) {
  std::mt19937 random(77);
  const Bytes first = testing_support::randomObFile(random, 3);
  const Bytes second = testing_support::randomObFile(random, 6);
  const auto fresh = scalarDecode(second);
  for (auto decode : {&data::decodeObFile, &data::decodeObFileScalar}) {
    auto t = std::make_unique<data::Tables>();
    for (int s = 1; s <= data::kUnitSlots; ++s) t->units[s].Name = "stale";
    decode(first, *t);
    decode(second, *t);
    EXPECT_EQ(firstDifference(*t, *fresh), "");
  }
  EXPECT_THROW(data::decodeObFile(Bytes(data::kObFileSize - 1), *fresh), std::invalid_argument);
  EXPECT_EQ(firstDifference(*fresh, *scalarDecode(second)), "") << "a refused image changed them";
}

// Each chosen table is decoded as a whole decode gives it; a table not chosen keeps what it
// held.
TEST(Decode, OnlyTheChosenTablesAreDecoded) {
  std::mt19937 random(3);
  const Bytes first = testing_support::randomObFile(random, 3);
  const Bytes second = testing_support::randomObFile(random, 5);
  const auto old = vectorDecode(first);
  const auto fresh = vectorDecode(second);
  for (int mask = 0; mask < 8; ++mask) {
    SCOPED_TRACE(mask);
    const data::TableChoice which{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
    auto t = vectorDecode(first);
    data::decodeObTables(second, *t, which);
    for (int s = 1; s <= data::kUnitSlots; ++s) {
      ASSERT_EQ(t->units[s], (which.units ? fresh : old)->units[s]) << "unit " << s;
    }
    for (int s = 1; s <= data::kWeaponSlots; ++s) {
      ASSERT_EQ(t->weapons[s], (which.weapons ? fresh : old)->weapons[s]) << "weapon " << s;
    }
    for (int s = 1; s <= data::kFormationSlots; ++s) {
      ASSERT_EQ(t->formations[s], (which.formations ? fresh : old)->formations[s])
          << "formation " << s;
    }
  }
}

}  // namespace
