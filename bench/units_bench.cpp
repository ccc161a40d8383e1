// The unit editor: showing a unit (every box, drop-down and label assigned, with the change and
// click handlers they raise) and storing one typed digit, against drawing the same window once.

#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "forms/application.h"
#include "forms/painter.h"
#include "forms/term/tones.h"
#include "shell/program.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "units/units.h"

namespace {

// A terminal without input that keeps only the last grid, so nothing grows while measuring.
class QuietTerminal : public forms::Terminal {
 public:
  int rows() const override { return forms::kScreenRows; }
  int cols() const override { return forms::kScreenCols; }
  void requestScreenSize(int, int) override {}
  forms::InputEvent nextEvent(int) override { return forms::NoEvent{}; }
  void present(const forms::Grid& grid) override { last = grid; }
  void presentMessage(const std::string&) override {}
  void bell() override {}
  void shutdown(const std::string&) override {}
  forms::Grid last;
};

struct Editor {
  Editor() {
    testing_support::writeSampleSet(dir.path());
    state.ObDirectory = dir.path().string() + "/";
    state.ObFileName = "OBPZ";
    units = &app.create<units::Units>(app, state);
    app.show(*units);
  }
  testing_support::TempDir dir;
  QuietTerminal terminal;
  forms::ToneRecorder tones;
  shell::Program program{terminal, tones};
  forms::Application& app = *program.app;
  app::RunState& state = program.state;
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
  benchmark::DoNotOptimize(e.state.tables.units[2].Cost);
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
  benchmark::DoNotOptimize(e.state.tables.units[1].Cost);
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

BENCHMARK(BM_ShowUnit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeDigit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
