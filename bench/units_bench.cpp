// The unit editor: showing a unit (every box, drop-down and label assigned, with the change and
// click handlers they raise) and storing one typed digit, against drawing the same window once;
// and 10,000 typed steps, the heap their history holds, and undoing them all.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <deque>
#include <memory>
#include <string>

#include "app/undo.h"

#include "forms/application.h"
#include "forms/painter.h"
#include "forms/term/tones.h"
#include "kept_grid.h"
#include "shell/program.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "units/units.h"

namespace {

struct Editor {
  Editor() {
    testing_support::writeSampleSet(dir.path());
    session.ObDirectory = dir.path().string() + "/";
    session.ObFileName = "OBPZ";
    units = &app.create<units::Units>(app, session, state.keeps);
    app.show(*units);
  }
  testing_support::TempDir dir;
  bench_support::KeptGrid terminal;
  forms::ToneRecorder tones;
  shell::Program program{terminal, tones};
  forms::Application& app = *program.app;
  app::Session& session = program.session;
  shell::ShellState& state = program.shell;
  units::Units* units = nullptr;
};

// Units 2 and 5 of the sample differ in nearly every field, so each switch reassigns the
// boxes and runs their handlers; the list click keeps the flag as it was.
void BM_ShowUnit(benchmark::State& state) {
  Editor e;
  int row = 1;
  for (auto _ : state) {
    e.units->ListUnits->setSelected(row);
    row = row == 1 ? 4 : 1;
  }
  benchmark::DoNotOptimize(e.session.tables.units[2].Cost);
}

// One digit typed into the Cost box and taken out again: key filter, edit, change, store.
void BM_TypeDigit(benchmark::State& state) {
  Editor e;
  forms::TextBox& cost = *e.units->Text[units::kCostBox];
  e.units->setFocus(cost);
  cost.setText("1");
  cost.setCaretPosition(1);
  for (auto _ : state) {
    cost.handleKey('5');
    cost.handleKey(forms::key::Backspace);
  }
  benchmark::DoNotOptimize(e.session.tables.units[1].Cost);
  state.counters["keys"] = benchmark::Counter(
      2.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Painting the whole window into a grid, as every presented frame does.
void BM_DrawWindow(benchmark::State& state) {
  Editor e;
  forms::Grid grid;
  for (auto _ : state) {
    forms::Painter painter(grid, forms::Rect{0, 0, forms::kScreenRows, forms::kScreenCols});
    e.units->paint(painter);
    e.units->paintPopups(painter);
    benchmark::DoNotOptimize(grid);
  }
}

constexpr int kSteps = 10000;

// Bytes the heap holds in use.
long heapInUse() {
  return static_cast<long>(mallinfo2().uordblks);
}

// kSteps typed steps: the Cost box entered, one key typed (a 1 behind its text, then Backspace,
// so that each step changes the unit) and the box left for the Men box.
void typeSteps(Editor& e) {
  forms::TextBox& cost = *e.units->Text[units::kCostBox];
  forms::TextBox& men = *e.units->Text[2];
  cost.setText("1");
  for (int i = 0; i < kSteps; ++i) {
    e.units->setFocus(cost);
    cost.setCaretPosition(static_cast<int>(cost.text().size()));
    cost.handleKey(i % 2 == 0 ? '1' : forms::key::Backspace);
    e.units->setFocus(men);
  }
}

// The steps' time, and the heap they leave held (the history's steps, kSteps of them).
void BM_TenThousandTypedSteps(benchmark::State& state) {
  long held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<Editor>();
    const long before = heapInUse();
    state.ResumeTiming();
    typeSteps(*e);
    state.PauseTiming();
    held = heapInUse() - before;
    if (e->session.history.size() != kSteps) state.SkipWithError("not every step was kept");
    e.reset();
    state.ResumeTiming();
  }
  state.counters["steps"] = kSteps;
  state.counters["held_bytes"] = static_cast<double>(held);
  state.counters["bytes_per_step"] = static_cast<double>(held) / kSteps;
}

// Undoing all kSteps with the undo key, as the user would: each restores the unit and shows it.
void BM_UndoTenThousandSteps(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<Editor>();
    typeSteps(*e);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) e->units->handleKey(app::kUndoKey);
    state.PauseTiming();
    if (e->session.history.canUndo()) state.SkipWithError("steps were left undone");
    e.reset();
    state.ResumeTiming();
  }
  state.counters["steps"] = kSteps;
}

BENCHMARK(BM_ShowUnit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeDigit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenThousandTypedSteps)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UndoTenThousandSteps)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
