// Find over the 249 unit names and the lists of references, on the sample OBPZ. Each must
// answer well within a frame: the budget is 50 microseconds.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/load.h"
#include "data/name_search.h"
#include "data/references.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

const data::Tables& sampleTables() {
  static const data::Tables tables = [] {
    testing_support::TempDir dir;
    testing_support::writeSampleSet(dir.path());
    return data::loadObFile(dir / "OBPZ");
  }();
  return tables;
}

// A text no name holds: the search walks every name and wraps back to the selected one.
void BM_FindNoMatchOver249Names(benchmark::State& state) {
  const data::Tables& tables = sampleTables();
  const data::NameSearch search("zz  Qq");
  for (auto _ : state) benchmark::DoNotOptimize(search.nextAfter(tables.units, 1));
}

// The FIND box's text as the user typed it, folded anew each time, as each Find does.
void BM_FindFromTypedText(benchmark::State& state) {
  const data::Tables& tables = sampleTables();
  const std::string typed = "ZZ  qq";
  for (auto _ : state) {
    const data::NameSearch search(typed);
    benchmark::DoNotOptimize(search.nextAfter(tables.units, 1));
  }
}

// "Used By..." for the weapon the most units carry: the query and every row's text.
void BM_UsedByList(benchmark::State& state) {
  const data::Tables& tables = sampleTables();
  std::vector<int> carriers(data::kWeaponSlots + 1, 0);
  for (const data::UnitRecord& unit : tables.units.records())
    for (int w : unit.Weapon)
      if (data::WeaponTable::isSlot(w)) ++carriers[static_cast<std::size_t>(w)];
  int weapon = 1;
  for (int w = 1; w <= data::kWeaponSlots; ++w)
    if (carriers[static_cast<std::size_t>(w)] > carriers[static_cast<std::size_t>(weapon)])
      weapon = w;
  state.counters["rows"] = carriers[static_cast<std::size_t>(weapon)];
  for (auto _ : state) {
    std::vector<std::string> rows;
    for (const data::WeaponUse& use : data::unitsCarrying(tables.units, weapon))
      rows.push_back(data::weaponUseRow(tables.units, use));
    benchmark::DoNotOptimize(rows.data());
  }
}

// "In Formations..." for unit 1's first formation member, query and rows.
void BM_InFormationsList(benchmark::State& state) {
  const data::Tables& tables = sampleTables();
  const int unit = tables.formations[1].member(1);
  for (auto _ : state) {
    std::vector<std::string> rows;
    for (const data::Membership& m : data::formationsHolding(tables.formations, unit))
      rows.push_back(data::membershipRow(tables.formations, m));
    benchmark::DoNotOptimize(rows.data());
  }
}

BENCHMARK(BM_FindNoMatchOver249Names)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindFromTypedText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UsedByList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InFormationsList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
