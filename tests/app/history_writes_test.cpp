// The history compares only the records a writable access reached since it last looked; every
// way of writing the tables must therefore still end as a step, and a write that bypasses the
// accessors must be caught by the check, not lost.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/history.h"
#include "data/codec.h"
#include "data/decode.h"
#include "data/layout.h"
#include "data/tables.h"

namespace {

using app::Editor;
using app::History;

struct CheckedSkips {
  CheckedSkips() { History::checkSkips = true; }
  ~CheckedSkips() { History::checkSkips = was; }
  bool was = History::checkSkips;
};

struct WritePath {
  std::string name;
  std::function<void(data::Tables&)> write;  // changes unit 5's Cost to 77
};

std::vector<std::uint8_t> fileImage(const data::Tables& tables) {
  std::vector<std::uint8_t> bytes(data::kObFileSize);
  if (!data::encodeObFile(tables, bytes, true, true)) throw std::runtime_error("not encoded");
  return bytes;
}

// Tables as a file gives them back, so that decoding one changes nothing else.
data::Tables loaded() {
  return data::decodeObFile(fileImage(data::Tables{}));
}

data::Tables withUnitCost(int slot, int cost) {
  data::Tables t = loaded();
  t.units[slot].Cost = static_cast<std::int16_t>(cost);
  return t;
}

std::vector<WritePath> writePaths() {
  return {
      {"operator[]", [](data::Tables& t) { t.units[5].Cost = 77; }},
      {"at", [](data::Tables& t) { t.units.at(5).Cost = 77; }},
      {"records", [](data::Tables& t) { t.units.records()[4].Cost = 77; }},
      {"table copied in",
       [](data::Tables& t) {
         const data::UnitTable other = withUnitCost(5, 77).units;
         t.units = other;
       }},
      {"table moved in", [](data::Tables& t) { t.units = withUnitCost(5, 77).units; }},
      {"tables assigned", [](data::Tables& t) { t = withUnitCost(5, 77); }},
      {"file decoded into",
       [](data::Tables& t) { data::decodeObFile(fileImage(withUnitCost(5, 77)), t); }},
  };
}

TEST(HistoryWrites, EveryWritePathEndsAsAStepAndAsAFoldedDisplay) {
  const CheckedSkips checked;
  for (const WritePath& path : writePaths()) {
    SCOPED_TRACE(path.name);
    data::Tables tables = loaded();
    History history;
    history.reset(tables);
    // A step elsewhere first, so the history has looked at these tables since the reset.
    tables.weapons[3].Range = 2;
    history.endStep(tables, Editor::Weapons);
    ASSERT_EQ(history.size(), 1u);

    path.write(tables);
    history.endStep(tables, Editor::Units);
    ASSERT_EQ(history.size(), 2u);
    const app::Step* step = history.undo(tables);
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->units.size(), 1u);
    EXPECT_EQ(step->units[0].slot, 5);
    EXPECT_EQ(tables.units[5].Cost, 0);

    // What a display writes is folded: no step, and no change still pending.
    {
      const History::DisplayScope shown(history, tables, Editor::Units);
      path.write(tables);
    }
    history.endStep(tables, Editor::Units);
    EXPECT_EQ(history.size(), 2u) << "a display's change became a step";
    EXPECT_TRUE(history.canRedo());
  }
}

TEST(HistoryWrites, AWriteThroughAKeptReferenceIsCaughtNotLost) {
  const CheckedSkips checked;
  data::Tables tables;
  History history;
  history.reset(tables);
  data::UnitRecord& kept = tables.units[9];
  history.endStep(tables, Editor::Units);
  kept.Men = 3;  // no writable access since the history looked
  EXPECT_THROW(history.endStep(tables, Editor::Units), std::logic_error);
}

TEST(HistoryWrites, AnotherTablesObjectIsComparedInFull) {
  const CheckedSkips checked;
  History history;
  data::Tables first;
  history.reset(first);
  data::Tables second;  // never written: its marks must not pass for the first one's
  second.units[2].Cost = 1;
  const data::Tables copy = second;  // a copy made after the write is not marked as written
  history.endStep(copy, Editor::Units);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history.undo(second)->units.at(0).slot, 2);
}

}  // namespace
