// Frames at the limit, each goal as a ratio against its reference in the same run:
// - a typed key and a list Down in the unit editor on a real terminal (a pseudo-terminal):
//   from the key's bytes being readable to the frame's write call being entered (the
//   program's own work), and to that write returning, against one raw write of the same bytes;
// - the list Down's two parts in the process (the key handled and the marked cells drawn; the
//   bytes encoded), for the profile;
// - a full repaint's bytes against the least any encoding of that screen can take;
// - the real program on a pseudo-terminal of 80 x 50: a flood of 100,000 typed keys in the Cost
//   box against vim, list keys against nano (each skipped where the editor is not installed),
//   and the backlog when list keys come at 20,000 a second.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "forms/application.h"
#include "forms/input.h"
#include "forms/painter.h"
#include "forms/term/curses_terminal.h"
#include "forms/term/frame_encoder.h"
#include "forms/term/terminfo_caps.h"
#include "forms/term/tones.h"
#include "kept_grid.h"
#include "ratio_reporter.h"
#include "shell/program.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "units/units.h"

namespace {

using Clock = std::chrono::steady_clock;

// The descriptor whose writes are timed, and when the last write to it was entered.
std::atomic<int> timedFd{-1};
Clock::time_point writeEntered;

}  // namespace

// Every write of this program comes here first (the definition in the program takes the place
// of the C library's), so the moment the terminal's frame write is entered is known.
extern "C" ssize_t write(int fd, const void* bytes, std::size_t count) {
  if (fd == timedFd.load(std::memory_order_relaxed)) writeEntered = Clock::now();
  return syscall(SYS_write, fd, bytes, count);
}

namespace {

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The terminal side of a pseudo-terminal, read empty by a thread so that writes never wait.
class PtyDrain {
 public:
  PtyDrain() {
    winsize ws{};
    ws.ws_row = forms::kScreenRows;
    ws.ws_col = forms::kScreenCols;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) std::abort();
    reader_ = std::thread([this] {
      char buf[65536];
      pollfd p{master, POLLIN, 0};
      while (!stop_) {
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0) bytes += n;
      }
    });
  }
  ~PtyDrain() {
    stop_ = true;
    reader_.join();
    ::close(master);
    ::close(slave);
  }
  // Sends a key from the user's side and waits until the program's side can read it.
  void key(const std::string& bytes) const {
    if (::write(master, bytes.data(), bytes.size()) < 0) std::abort();
    pollfd p{slave, POLLIN, 0};
    poll(&p, 1, 1000);
  }
  int master = -1, slave = -1;
  std::atomic<long> bytes{0};

 private:
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

// The unit editor on OBPZ of the sample set written into `dir`, shown and drawn once.
units::Units& showUnitEditor(shell::Program& program, const std::filesystem::path& dir) {
  testing_support::writeSampleSet(dir);
  program.session.ObDirectory = dir.string() + "/";
  program.session.ObFileName = "OBPZ";
  auto& units =
      program.app->create<units::Units>(*program.app, program.session, program.shell.keeps);
  program.app->show(units);
  program.app->refresh();
  return units;
}

// The unit editor on OBPZ of the sample set, on the real terminal over a pseudo-terminal.
struct EditorOnPty {
  EditorOnPty() {
    setenv("LC_ALL", "C.UTF-8", 1);
    units = &showUnitEditor(program, dir.path());
  }
  testing_support::TempDir dir;
  PtyDrain pty;
  forms::CursesTerminal terminal{{pty.slave, pty.slave, "xterm-256color", false}};
  forms::ToneRecorder tones;
  shell::Program program{terminal, tones};
  units::Units* units = nullptr;
};

long framesBytes = 0;  // bytes per frame of the last key benchmark, for the raw write

// Two keys that undo each other, each read, handled and drawn in one pump. toWriteCall: the
// time taken is up to the frame's write being entered, else up to the pump's end (the write
// done, and the look for more input that finds none).
void keyToFrame(benchmark::State& state, const char* forward, const char* back,
                void (*focus)(units::Units&), bool toWriteCall) {
  EditorOnPty e;
  focus(*e.units);
  e.program.app->pump();
  const long before = e.pty.bytes;
  long frames = 0;
  bool flip = false;
  timedFd = e.pty.slave;
  for (auto _ : state) {
    e.pty.key(flip ? back : forward);
    flip = !flip;
    writeEntered = {};
    const auto start = Clock::now();
    e.program.app->pump();
    const auto end = Clock::now();
    if (writeEntered == Clock::time_point{}) return state.SkipWithError("no frame was written");
    state.SetIterationTime(seconds((toWriteCall ? writeEntered : end) - start));
    ++frames;
  }
  timedFd = -1;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  framesBytes = frames > 0 ? (e.pty.bytes - before) / frames : 0;
  state.counters["bytes/frame"] = static_cast<double>(framesBytes);
}

void focusCost(units::Units& u) {
  forms::TextBox& cost = *u.Text[units::kCostBox];
  u.setFocus(cost);
  cost.setText("1");
  cost.setCaretPosition(1);
}
void focusList(units::Units& u) {
  u.setFocus(*u.ListUnits);
}

void BM_TypedKeyToWriteCall(benchmark::State& state) {
  keyToFrame(state, "5", "\x7f", focusCost, true);
}
BENCHMARK(BM_TypedKeyToWriteCall)->UseManualTime();
void BM_TypedKeyToTerminal(benchmark::State& state) {
  keyToFrame(state, "5", "\x7f", focusCost, false);
}
BENCHMARK(BM_TypedKeyToTerminal)->UseManualTime();

void rawWrite(benchmark::State& state) {
  PtyDrain pty;
  const std::string bytes(static_cast<std::size_t>(std::max(1L, framesBytes)), 'x');
  for (auto _ : state) {
    if (::write(pty.slave, bytes.data(), bytes.size()) < 0) std::abort();
  }
}

void BM_RawWriteOfATypedKey(benchmark::State& state) {
  rawWrite(state);
}
BENCHMARK(BM_RawWriteOfATypedKey);

void BM_ListDownToWriteCall(benchmark::State& state) {
  keyToFrame(state, "\x1b[B", "\x1b[A", focusList, true);
}
BENCHMARK(BM_ListDownToWriteCall)->UseManualTime();
void BM_ListDownToTerminal(benchmark::State& state) {
  keyToFrame(state, "\x1b[B", "\x1b[A", focusList, false);
}
BENCHMARK(BM_ListDownToTerminal)->UseManualTime();

void BM_RawWriteOfAListDown(benchmark::State& state) {
  rawWrite(state);
}
BENCHMARK(BM_RawWriteOfAListDown);

}  // namespace

namespace {

// The unit editor on OBPZ of the sample set, drawn into a kept grid: the program's own part
// of a frame, without a terminal.
struct EditorInProcess {
  EditorInProcess() { units = &showUnitEditor(program, dir.path()); }
  testing_support::TempDir dir;
  bench_support::KeptGrid terminal;
  forms::ToneRecorder tones;
  shell::Program program{terminal, tones};
  units::Units* units = nullptr;
};

// The unit editor's screen, as the program draws it.
forms::Grid unitEditorScreen() {
  EditorOnPty e;
  EditorInProcess kept;
  return kept.terminal.last;
}

forms::TerminalCaps xtermCaps() {
  setenv("LC_ALL", "C.UTF-8", 1);
  std::setlocale(LC_ALL, "");
  if (!forms::terminfo::load("xterm-256color", -1)) std::abort();
  return forms::terminfo::caps(true);
}

// The least bytes any encoding that draws the screen in reading order can take on this
// terminal: from a screen cleared in the best background (or not cleared), each run of like
// cells at least its glyphs, or its glyph and a repeat (the repeat alone where the glyph was
// seen before), or an erase and, where the next cell is drawn, the move on past it (erasing
// leaves the cursor); every gap between drawn cells at least its shortest move or its cells
// printed again; every change of colour at least the shortest sequence that sets the colours
// that change (the text colour, the background, or both, in one where the terminal merges).
std::size_t leastBytes(const forms::Grid& grid, const forms::TerminalCaps& caps) {
  auto size = [](const std::vector<std::string>& t, int n) {
    return n < static_cast<int>(t.size()) && !t[static_cast<std::size_t>(n)].empty()
               ? t[static_cast<std::size_t>(n)].size()
               : SIZE_MAX;
  };
  auto colourBytes = [&](bool fg, int fgColour, bool bg, int bgColour) {
    const std::size_t f = caps.foreground[static_cast<std::size_t>(fgColour)].size();
    const std::size_t b = caps.background[static_cast<std::size_t>(bgColour)].size();
    // Merged, "CSI" and "m" go out once and a ";" joins the two.
    if (fg && bg) return caps.mergeColours ? f + b - 2 : f + b;
    return fg ? f : b;
  };
  auto blank = [&](const forms::Cell& c) { return caps.glyphs[c.glyph] == " "; };
  const auto sameLook = [&](const forms::Cell& a, const forms::Cell& b) {
    if (blank(a) && blank(b)) return a.bg == b.bg;
    return a == b;
  };
  const auto printedAgain = [&](int r, int from, int to) {
    std::size_t bytes = 0;
    for (int c = from; c < to;) {
      const forms::Cell& cell = grid.at(r, c);
      int n = 1;
      while (c + n < to && grid.at(r, c + n) == cell) ++n;
      const std::size_t glyph = caps.glyphs[cell.glyph].size();
      bytes += glyph == 1 ? std::min(static_cast<std::size_t>(n), size(caps.repeat, n) + 1)
                          : glyph * static_cast<std::size_t>(n);
      c += n;
    }
    return bytes;
  };
  std::size_t shortestMove = SIZE_MAX;
  for (const auto* table : {&caps.right, &caps.toColumn, &caps.cursorTo})
    for (const std::string& move : *table)
      if (!move.empty()) shortestMove = std::min(shortestMove, move.size());
  std::size_t best = SIZE_MAX;
  for (int clear = -1; clear < 16; ++clear) {
    std::size_t total = clear < 0 ? 0 : caps.clearScreen.size() + caps.background[clear].size();
    int penFg = -1, penBg = clear;
    std::array<bool, 256> seen{};
    for (int r = 0; r < forms::kScreenRows; ++r) {
      int lastDrawn = -2;
      for (int c = 0; c < forms::kScreenCols;) {
        const forms::Cell& cell = grid.at(r, c);
        if (clear >= 0 && blank(cell) && cell.bg == clear) {
          seen[cell.glyph] = true;
          ++c;
          continue;
        }
        int n = 1;
        while (c + n < forms::kScreenCols && sameLook(grid.at(r, c + n), cell)) ++n;
        const std::size_t bytes = caps.glyphs[cell.glyph].size();
        std::size_t run = bytes * static_cast<std::size_t>(n);
        // A repeat follows the glyph printed once, here or (taken as free) in any cell before.
        if (bytes == 1 && seen[cell.glyph]) run = std::min(run, size(caps.repeat, n));
        if (bytes == 1 && n > 1) run = std::min(run, 1 + size(caps.repeat, n - 1));
        if (blank(cell) && caps.backgroundErase) {
          // Erasing leaves the cursor where it was: a cell drawn right after the run needs the
          // cursor moved on (or the cells printed); one after a gap pays for its move below.
          const int after = c + n;
          const bool drawnNext =
              after < forms::kScreenCols &&
              !(clear >= 0 && blank(grid.at(r, after)) && grid.at(r, after).bg == clear);
          const std::size_t on =
              drawnNext ? std::min(static_cast<std::size_t>(n), shortestMove) : 0;
          if (const std::size_t e = size(caps.eraseChars, n); e != SIZE_MAX)
            run = std::min(run, e + on);
          if (c + n == forms::kScreenCols) run = std::min(run, caps.eraseToEnd.size());
        }
        // A gap: at least a move over it or its cells printed again (their glyphs, or a
        // repeat for a run of one-byte glyphs), a line's first cell at least one byte.
        if (lastDrawn < 0) {
          ++total;
        } else if (lastDrawn != c - 1) {
          const int gap = c - 1 - lastDrawn;
          total +=
              std::min({printedAgain(r, lastDrawn + 1, c), size(caps.right, gap),
                        size(caps.toColumn, c), size(caps.cursorTo, r * forms::kScreenCols + c)});
        }
        // A colour sequence where the colours the cell needs are not the pen's; a blank needs
        // its background only, and whatever text colour went with it is taken as free.
        const bool bgFits = penBg == cell.bg;
        const bool fgFits = blank(cell) || penFg < 0 || penFg == cell.fg;
        if (!bgFits || !fgFits) {
          total += colourBytes(!fgFits, cell.fg, !bgFits, cell.bg);
          penBg = cell.bg;
          penFg = blank(cell) ? -1 : cell.fg;
        }
        total += run;
        seen[cell.glyph] = true;
        c += n;
        lastDrawn = c - 1;
      }
    }
    best = std::min(best, total);
  }
  return best;
}

void BM_FullRepaintBytes(benchmark::State& state) {
  const forms::Grid grid = unitEditorScreen();
  const forms::TerminalCaps caps = xtermCaps();
  std::size_t bytes = 0;
  for (auto _ : state) {
    forms::FrameEncoder encoder(caps);
    std::string out;
    encoder.encode(grid, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["least"] = static_cast<double>(leastBytes(grid, caps));
}
BENCHMARK(BM_FullRepaintBytes);

// The two parts of a list Down in the process, for the profile: the key handled and the
// marked cells drawn, then (from the two screens that gives) the bytes encoded.
void BM_ListDownHandledAndDrawn(benchmark::State& state) {
  EditorInProcess e;
  e.units->setFocus(*e.units->ListUnits);
  e.program.app->pump();
  bool flip = false;
  for (auto _ : state) {
    e.units->handleKey(flip ? forms::key::Up : forms::key::Down);
    flip = !flip;
    e.program.app->pump();
    benchmark::DoNotOptimize(e.terminal.last);
  }
}
BENCHMARK(BM_ListDownHandledAndDrawn);

void BM_ListDownEncoded(benchmark::State& state) {
  EditorInProcess e;
  e.units->setFocus(*e.units->ListUnits);
  e.program.app->pump();
  const forms::Grid first = e.terminal.last;
  e.units->handleKey(forms::key::Down);
  e.program.app->pump();
  const forms::Grid second = e.terminal.last;
  forms::FrameEncoder encoder(xtermCaps());
  std::string out;
  encoder.encode(first, out);
  bool flip = false;
  for (auto _ : state) {
    out.clear();
    encoder.encode(flip ? first : second, out);
    flip = !flip;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_ListDownEncoded);

// ---- The real programs on a pseudo-terminal -------------------------------------------------

bool installed(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// A program on a pseudo-terminal of 80 x 50, its output read as it comes.
class PtyRun {
 public:
  PtyRun(const std::vector<std::string>& argv, const std::filesystem::path& dir) {
    winsize ws{};
    ws.ws_row = forms::kScreenRows;
    ws.ws_col = forms::kScreenCols;
    child_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (child_ < 0) std::abort();
    if (child_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("ESCDELAY", "25", 1);
      unsetenv("LINES");
      unsetenv("COLUMNS");
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // The program's side, opened here too to see how much input it has still to read.
    inputSide_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
  }
  ~PtyRun() {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    if (inputSide_ >= 0) ::close(inputSide_);
    ::close(master_);
  }
  // Reads until text has been seen and the program then stays quiet for quietMs.
  bool settle(const std::string& text, int quietMs = 300, int limitMs = 20000) {
    const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
    bool seen = text.empty();
    while (Clock::now() < limit) {
      if (!readFor(quietMs) && seen) return true;
      seen = seen || output_.find(text) != std::string::npos;
    }
    return false;
  }

  struct Flood {
    double settle;   // from the first key sent to the last byte drawn, seconds
    double backlog;  // from the last key sent to the last byte drawn
  };
  // Sends keys (keysPerSecond of them a second, all at once where 0) while reading the
  // output, then waits until the screen stays quiet.
  Flood flood(const std::string& keys, std::size_t keyCount, double keysPerSecond) {
    const auto start = Clock::now();
    const double bytesPerKey = static_cast<double>(keys.size()) / static_cast<double>(keyCount);
    std::size_t sent = 0;
    auto lastSent = start;
    while (sent < keys.size()) {
      std::size_t allowed = keys.size();
      if (keysPerSecond > 0) {
        const double due = seconds(Clock::now() - start) * keysPerSecond * bytesPerKey;
        allowed = std::min(keys.size(), static_cast<std::size_t>(due) + 1);
      }
      if (allowed > sent) {
        const ssize_t n = ::write(master_, keys.data() + sent, allowed - sent);
        if (n > 0) {
          sent += static_cast<std::size_t>(n);
          lastSent = Clock::now();
        }
      }
      readFor(0);
      if (keysPerSecond > 0 || allowed == sent) {
        pollfd p{master_, POLLIN, 0};
        poll(&p, 1, keysPerSecond > 0 ? 0 : 1);
      }
    }
    // Settled once the program has read every key and then drawn its last byte: a batch that
    // ends where it began draws nothing, so the output alone does not tell.
    auto read = Clock::now();
    for (int waiting = 1; waiting > 0; read = Clock::now()) {
      if (ioctl(inputSide_, FIONREAD, &waiting) != 0) break;
      readFor(1);
    }
    while (readFor(300)) {
    }
    const auto end = std::max(read, lastOutput_);
    return {seconds(end - start), std::max(0.0, seconds(end - lastSent))};
  }

 private:
  // Reads what comes within waitMs; false when nothing came.
  bool readFor(int waitMs) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return false;
    char buf[65536];
    bool any = false;
    for (;;) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      any = true;
      output_.append(buf, static_cast<std::size_t>(n));
      if (output_.size() > (1u << 20)) output_.erase(0, output_.size() - (1u << 16));
    }
    if (any) lastOutput_ = Clock::now();
    return any;
  }

  int master_ = -1;
  int inputSide_ = -1;
  pid_t child_ = -1;
  std::string output_;
  Clock::time_point lastOutput_ = Clock::now();
};

std::string varnekPath;  // from the command line
constexpr std::size_t kPasteKeys = 100000;
constexpr std::size_t kListKeys = 100000;

// A digit typed and taken back again, 50,000 times: every key is taken by the box.
std::string pasteKeys() {
  std::string keys;
  for (std::size_t i = 0; i < kPasteKeys / 2; ++i) keys += "1\x7f";
  return keys;
}

// Down twenty times, Up twenty times, End: list keys, 41 to a round.
std::string listKeys(std::size_t count) {
  std::string keys;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t k = i % 41;
    keys += k < 20 ? "\x1b[B" : k < 40 ? "\x1b[A" : "\x1bOF";
  }
  return keys;
}

struct Sample {
  testing_support::TempDir dir;
  Sample() {
    testing_support::writeSampleSet(dir.path());
    std::ofstream text(dir.path() / "list.txt");
    for (int i = 1; i <= 249; ++i) text << "unit " << i << "\n";
  }
};

void report(benchmark::State& state, const PtyRun::Flood& f, std::size_t keys) {
  state.SetIterationTime(f.settle);
  state.counters["keys/s"] = static_cast<double>(keys) / f.settle;
  state.counters["backlog_ms"] = f.backlog * 1000;
}

void BM_PasteIntoABox_Varnek(benchmark::State& state) {
  Sample s;
  const std::string keys = pasteKeys();
  for (auto _ : state) {
    PtyRun run({varnekPath, (s.dir.path() / "OBPZ").string()}, s.dir.path());
    if (!run.settle("Editing:")) return state.SkipWithError("the unit editor did not come up");
    // Into the Cost box, emptied first: each digit is then taken, and taken back.
    run.flood("\x1b[<0;33;6M\x1b[<0;33;6m\x7f\x7f\x7f", 5, 0);
    report(state, run.flood(keys, kPasteKeys, 0), kPasteKeys);
  }
}
BENCHMARK(BM_PasteIntoABox_Varnek)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PasteIntoABox_Vim(benchmark::State& state) {
  if (!installed("vim")) return state.SkipWithError("vim is not installed");
  Sample s;
  const std::string keys = pasteKeys();
  for (auto _ : state) {
    PtyRun run({"vim", "-u", "NONE", "-N", "-i", "NONE", "-n", "list.txt"}, s.dir.path());
    if (!run.settle("unit 1")) return state.SkipWithError("vim did not come up");
    run.flood("i", 1, 0);
    report(state, run.flood(keys, kPasteKeys, 0), kPasteKeys);
  }
}
BENCHMARK(BM_PasteIntoABox_Vim)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void listFloodVarnek(benchmark::State& state, double keysPerSecond) {
  Sample s;
  const std::string keys = listKeys(kListKeys);
  for (auto _ : state) {
    PtyRun run({varnekPath, (s.dir.path() / "OBPZ").string()}, s.dir.path());
    if (!run.settle("Editing:")) return state.SkipWithError("the unit editor did not come up");
    report(state, run.flood(keys, kListKeys, keysPerSecond), kListKeys);
  }
}

void listFloodNano(benchmark::State& state, double keysPerSecond) {
  if (!installed("nano")) return state.SkipWithError("nano is not installed");
  Sample s;
  const std::string keys = listKeys(kListKeys);
  for (auto _ : state) {
    PtyRun run({"nano", "--ignorercfiles", "list.txt"}, s.dir.path());
    if (!run.settle("unit 1")) return state.SkipWithError("nano did not come up");
    report(state, run.flood(keys, kListKeys, keysPerSecond), kListKeys);
  }
}

// As fast as the pseudo-terminal takes them, and paced at 20,000 keys a second (5 s).
void BM_ListFlood_Varnek(benchmark::State& state) {
  listFloodVarnek(state, 0);
}
void BM_ListFlood_Nano(benchmark::State& state) {
  listFloodNano(state, 0);
}
void BM_ListKeysAt20kPerSecond_Varnek(benchmark::State& state) {
  listFloodVarnek(state, 20000);
}
void BM_ListKeysAt20kPerSecond_Nano(benchmark::State& state) {
  listFloodNano(state, 20000);
}
BENCHMARK(BM_ListFlood_Varnek)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFlood_Nano)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListKeysAt20kPerSecond_Varnek)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListKeysAt20kPerSecond_Nano)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  varnekPath = argc > 1 ? argv[1] : VARNEK_PROGRAM;
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  reporter.printTime("BM_TypedKeyToWriteCall", "typed key to its frame's write call <= 10 us");
  reporter.printRatio("BM_TypedKeyToTerminal", "BM_RawWriteOfATypedKey",
                      "the same to the write's return");
  reporter.printTime("BM_ListDownToWriteCall", "list Down to its frame's write call <= 30 us");
  reporter.printRatio("BM_ListDownToTerminal", "BM_RawWriteOfAListDown",
                      "the same to the write's return");
  reporter.printRatio("BM_PasteIntoABox_Varnek", "BM_PasteIntoABox_Vim",
                      "<= 1.0x, keys/s at least vim's");
  reporter.printRatio("BM_ListFlood_Varnek", "BM_ListFlood_Nano", "<= 1.5x");
  reporter.printRatio("BM_ListKeysAt20kPerSecond_Varnek", "BM_ListKeysAt20kPerSecond_Nano",
                      "no backlog: backlog_ms stays small");
  {
    const forms::Grid grid = unitEditorScreen();
    const forms::TerminalCaps caps = xtermCaps();
    forms::FrameEncoder encoder(caps);
    std::string out;
    encoder.encode(grid, out);
    const std::size_t least = leastBytes(grid, caps);
    std::printf("full repaint of the unit editor: %zu bytes / %zu least = %.2fx (goal: <= 1.1x)\n",
                out.size(), least, static_cast<double>(out.size()) / static_cast<double>(least));
  }
  return 0;
}
