// The forms toolkit under load: a window of about 120 controls. How long one typed character
// takes from the event to the presented grid, and how many bytes a real terminal is sent for
// that edit against a full first frame.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <deque>
#include <string>
#include <thread>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/term/curses_terminal.h"
#include "forms/term/tones.h"

namespace {

using namespace forms;

// A terminal that only keeps the last grid: the cost measured is the toolkit's own.
class LastGridTerminal : public Terminal {
 public:
  void push(InputEvent e) { queue_.push_back(e); }
  int rows() const override { return kScreenRows; }
  int cols() const override { return kScreenCols; }
  void requestScreenSize(int, int) override {}
  // An empty queue answers NoEvent at once, whatever wait is asked for, so no idle time enters the
  // measurement.
  InputEvent nextEvent(int) override {
    if (queue_.empty()) return NoEvent{};
    InputEvent e = queue_.front();
    queue_.pop_front();
    return e;
  }
  // The copy of the whole grid is part of the time measured for each presented frame.
  void present(const Grid& grid) override {
    last = grid;
    ++presents;
  }
  void presentMessage(const std::string&) override {}
  void bell() override {}
  void shutdown(const std::string&) override {}

  Grid last;
  long presents = 0;

 private:
  std::deque<InputEvent> queue_;
};

// 40 labels, 40 text boxes, 16 buttons, 12 list boxes of 30 rows, 12 drop-downs: 120.
class BigWindow : public Form {
 public:
  explicit BigWindow(Application& app) : Form(app) {
    setBorder(Border::None);
    setBounds(0, 0, kScreenRows, kScreenCols);
    Menu& menu = addMenu("zFile", "&File");
    menu.addItem("zOpen", "&Open");
    int tab = 0;
    for (int i = 0; i < 40; ++i) {
      // Two columns of twenty: i = 25 gives row 5, col 40, with its text box at col 53.
      int row = i % 20, col = (i / 20) * 40;
      Label& l = add<Label>("Caption", i);
      l.setBounds(row, col, 1, 12);
      l.setCaption("Field " + std::to_string(i) + ":");
      TextBox& t = add<TextBox>("Text", i);
      t.setBounds(row, col + 13, 1, 16);
      t.setText("value " + std::to_string(i));
      t.setTabIndex(tab++);
      // Set after setText, so filling the box here is not counted; the benchmarks compare this
      // count with the keys they sent. Changes of either origin count.
      t.onChange = [this](Origin) { ++changes; };
    }
    for (int i = 0; i < 16; ++i) {
      Button& b = add<Button>("Buttons", i);
      // Two rows of eight: i = 11 lands at row 23, col 30.
      b.setBounds(20 + (i / 8) * 3, (i % 8) * 10, 3, 10);
      b.setCaption("Btn " + std::to_string(i));
      b.setTabIndex(tab++);
    }
    for (int i = 0; i < 12; ++i) {
      ListBox& l = add<ListBox>("Lists", i);
      // Two bands of six, on rows 26 to 36 and 37 to 47, which leaves row 48 free for the
      // drop-downs.
      l.setBounds(26 + (i / 6) * 11, (i % 6) * 13, 11, 13);
      for (int k = 0; k < 30; ++k) l.addItem("Row " + std::to_string(k));
      l.setSelected(i);
      l.setTabIndex(tab++);
      DropDown& d = add<DropDown>("Combos", i);
      // All twelve share one row, two to each 13-column step: i = 1 starts at col 13 and i = 7 at
      // col 19, just past it.
      d.setBounds(48, (i % 6) * 13 + (i / 6) * 6, 1, 6);
      for (int k = 0; k < 8; ++k) d.addItem("Pick " + std::to_string(k));
      d.setSelected(0);
      d.setTabIndex(tab++);
    }
  }
  long changes = 0;
};

// Types a character and takes it back again, so the box neither grows nor empties.
int keyFor(long i) {
  return i % 2 == 0 ? 'x' : key::Backspace;
}

void BM_TypedCharacterToPresentedGrid(benchmark::State& state) {
  LastGridTerminal term;
  ToneRecorder tones;
  Application app(term, tones);
  BigWindow& window = app.create<BigWindow>(app);
  app.show(window);
  // Pumped once before the loop, so that showing the window stays out of the timing.
  app.pump();
  long i = 0;
  for (auto _ : state) {
    term.push(KeyEvent{keyFor(i++)});
    app.pump();
    benchmark::DoNotOptimize(term.last.cells[0]);
  }
  // The x and the Backspace must each raise onChange once, so the changes equal the keys sent.
  if (window.changes != i) state.SkipWithError("a typed character was not handled");
  // A total since the terminal was made, not a figure per key.
  state.counters["presents"] = static_cast<double>(term.presents);
}
BENCHMARK(BM_TypedCharacterToPresentedGrid)->Unit(benchmark::kMicrosecond);

// Counts what the terminal side of a pseudo-terminal receives.
class PtyReader {
 public:
  explicit PtyReader(int master) : master_(master), thread_([this] { loop(); }) {}
  // The loop sees the flag within one 5 ms poll, so the join is short.
  ~PtyReader() {
    stop_ = true;
    thread_.join();
  }
  // Bytes so far, once the terminal has been quiet for a moment.
  long settled() const {
    // Starting from -1 forces at least one 3 ms wait; the count is returned once two readings in a
    // row agree.
    long before = -1, now = bytes_.load();
    while (now != before) {
      before = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      now = bytes_.load();
    }
    return now;
  }

 private:
  void loop() {
    char buf[8192];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 5) <= 0) continue;
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) bytes_ += n;
    }
  }
  int master_;
  std::atomic<bool> stop_{false};
  std::atomic<long> bytes_{0};
  // Declared last: members are initialised in this order, and the loop uses the three above as
  // soon as the thread starts.
  std::thread thread_;
};

void BM_BytesForOneCharacterEdit(benchmark::State& state) {
  int master = -1, slave = -1;
  winsize ws{static_cast<unsigned short>(kScreenRows), static_cast<unsigned short>(kScreenCols), 0,
             0};
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  setenv("LC_ALL", "C.UTF-8", 1);
  {
    // Made before the terminal so that its output is drained from the start, and destroyed after
    // it, while the descriptors are still open.
    PtyReader reader(master);
    CursesTerminal term({slave, slave, "xterm-256color", false});
    ToneRecorder tones;
    Application app(term, tones);
    BigWindow& window = app.create<BigWindow>(app);
    // Taken once the terminal's start-up output has settled, so that only the first frame counts
    // as the full one.
    const long beforeFrame = reader.settled();
    app.show(window);
    app.pump();
    const long fullFrame = reader.settled() - beforeFrame;
    long editBytes = 0, edits = 0;
    for (auto _ : state) {
      const long before = reader.settled();
      const long changesBefore = window.changes;
      // Backspace travels as the byte 0x7f, since this key goes through the real input path.
      const char c = static_cast<char>(keyFor(edits) == 'x' ? 'x' : 0x7f);
      if (::write(master, &c, 1) != 1) state.SkipWithError("cannot type");
      // The byte may not have arrived by the first pump, so pumping goes on until the box changes,
      // at most 1000 times.
      for (int tries = 0; window.changes == changesBefore && tries < 1000; ++tries) app.pump();
      // Each iteration settles twice, at least 6 ms of sleeping, so the result lies in the byte
      // counters and not in the time.
      editBytes += reader.settled() - before;
      ++edits;
    }
    if (window.changes != edits) state.SkipWithError("a typed character was not handled");
    const double perEdit = edits ? static_cast<double>(editBytes) / static_cast<double>(edits) : 0;
    state.counters["full_frame_bytes"] = static_cast<double>(fullFrame);
    state.counters["edit_bytes"] = perEdit;
    state.counters["edit_percent_of_frame"] = fullFrame ? 100.0 * perEdit / fullFrame : 0;
  }
  unsetenv("LC_ALL");
  ::close(slave);
  ::close(master);
}
// A fixed, even count: 100 characters typed and 100 taken back.
BENCHMARK(BM_BytesForOneCharacterEdit)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
