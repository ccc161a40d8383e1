// The undo history on its own: the end of a step (the tables compared with the copy of the
// last step's end) with one record changed and with none, and an undo with its redo, against
// copying the tables once.

#include <benchmark/benchmark.h>

#include "app/history.h"
#include "data/tables.h"

namespace {

void BM_EndStepOneRecord(benchmark::State& state) {
  data::Tables tables;
  app::History history;
  history.reset(tables);
  std::int16_t cost = 0;
  for (auto _ : state) {
    tables.units[100].Cost = ++cost;
    history.endStep(tables, app::Editor::Units);
  }
  benchmark::DoNotOptimize(history.size());
}

void BM_EndStepNothingChanged(benchmark::State& state) {
  data::Tables tables;
  app::History history;
  history.reset(tables);
  for (auto _ : state) history.endStep(tables, app::Editor::Units);
  benchmark::DoNotOptimize(history.size());
}

void BM_UndoAndRedo(benchmark::State& state) {
  data::Tables tables;
  app::History history;
  history.reset(tables);
  tables.units[100].Cost = 1;
  history.endStep(tables, app::Editor::Units);
  for (auto _ : state) {
    benchmark::DoNotOptimize(history.undo(tables));
    benchmark::DoNotOptimize(history.redo(tables));
  }
}

void BM_CopyTables(benchmark::State& state) {
  const data::Tables tables;
  for (auto _ : state) {
    data::Tables copy = tables;
    benchmark::DoNotOptimize(copy);
  }
  state.counters["bytes"] = sizeof(data::Tables);
}

BENCHMARK(BM_EndStepOneRecord);
BENCHMARK(BM_EndStepNothingChanged);
BENCHMARK(BM_UndoAndRedo);
BENCHMARK(BM_CopyTables);

}  // namespace

BENCHMARK_MAIN();
