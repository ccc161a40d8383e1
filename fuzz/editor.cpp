// The whole editor on arbitrary terminal bytes: they are decoded as the terminal decodes them
// and played into the real windows, over a copy of the sample set in a directory of its own
// that the program starts in with OBPZ open. Size reports in the bytes are played as resizes.
// The input says where the terminal's reads end (see kReadEnd): the program handles all the
// events of a read and then draws one frame, as it does with what is waiting on a real
// terminal. Every frame the windows draw in part is proved against a full repaint (the
// scripted terminal's check), so a change that is not drawn is a finding too, whether one
// event made it or several drawn together.
//
// fuzz/editor.options caps an input at 512 bytes: some 200 to 500 events (a key is one to
// six bytes, a mouse report up to a dozen), many times the keys the deepest ways through the
// windows take (the weapon and formation editors from the unit list, edits, save, reload),
// and a paste carries any length of text in one event. At the default 4,096 bytes a run
// plays thousands of events, each with its full repaint, and a long campaign slows to a
// couple of runs a second replaying long prefixes.
//
// A run's start alone (the open dialog, the OK's load of the set, the unit editor built and
// loaded, its first frame) is 3-5 ms of CPU on a loaded 15-core machine under the sanitizers
// and the fuzzer's per-edge bookkeeping, so a few hundred runs a second is the ceiling even for
// one-key inputs. From the seeds, 60 s make 64-83 runs a second there at load 25-30.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"
#include "forms/term/input_decoder.h"
#include "forms/term/scripted_terminal.h"
#include "forms/term/tones.h"
#include "fuzz_dir.h"
#include "shell/command_line.h"
#include "shell/first.h"
#include "shell/program.h"

namespace {

// Keeps no screens: a run presents one after every read.
struct QuietTerminal : forms::ScriptedTerminal {
  void present(const forms::Grid& /*grid*/) override {}
};

// A terminal's report of its new size, CSI 8 ; rows ; columns t, at the start of bytes: the
// harness plays it as a resize, so that the too-small screen is fuzzed too.
std::optional<forms::ResizeEvent> sizeReport(std::string_view bytes, std::size_t& length) {
  if (!bytes.starts_with("\x1b[8;")) return std::nullopt;
  std::size_t i = 4;
  auto number = [&] {
    int n = 0;
    const std::size_t from = i;
    while (i < bytes.size() && i - from < 3 && bytes[i] >= '0' && bytes[i] <= '9')
      n = n * 10 + (bytes[i++] - '0');
    return i > from ? n : -1;
  };
  const int rows = number();
  if (rows < 1 || i >= bytes.size() || bytes[i++] != ';') return std::nullopt;
  const int cols = number();
  if (cols < 1 || i >= bytes.size() || bytes[i++] != 't') return std::nullopt;
  length = i;
  return forms::ResizeEvent{rows, cols};
}

// Where the terminal's reads end: the events of one read are handed over together, handled
// one by one, and drawn as one frame, as the program draws a paste or a burst of keys.
//
// A 0xFF byte ends a read. It is never part of UTF-8, so the decoder drops it wherever it
// stands and taking it out loses no event. Two in a row are a pause as long as the Esc delay:
// what the decoder holds back then (a lone Esc, an unfinished sequence) is decided, and is a
// read of its own. Else what it holds waits for the next read, as a sequence split between two
// reads does. Without 0xFF a whole input is one read: one frame, proved with all its changes.
constexpr char kReadEnd = '\xff';

using Read = std::vector<forms::InputEvent>;

std::vector<Read> decode(std::string_view bytes) {
  forms::InputDecoder decoder;
  forms::ClickCounter clicks;
  std::vector<Read> reads(1);
  long taken = 0;
  auto take = [&](forms::InputEvent event) {
    // Events a tenth of a second apart: two presses on one cell close together are a double
    // click, as they would be at a user's pace.
    if (auto* m = std::get_if<forms::MouseEvent>(&event)) clicks.count(*m, taken * 100);
    ++taken;
    reads.back().push_back(event);
  };
  auto feed = [&](std::string_view part) {
    decoder.feed(part);
    while (auto e = decoder.next(false)) take(*e);
  };
  bool atReadEnd = false;
  while (!bytes.empty()) {
    if (bytes.front() == kReadEnd) {
      bytes.remove_prefix(1);
      if (atReadEnd)
        while (auto e = decoder.next(true)) take(*e);
      if (!reads.back().empty()) reads.emplace_back();
      atReadEnd = true;
      continue;
    }
    atReadEnd = false;
    const std::string_view read = bytes.substr(0, bytes.find(kReadEnd));
    bytes.remove_prefix(read.size());
    std::size_t from = 0;
    for (std::size_t at = 0; at < read.size(); ++at) {
      std::size_t length = 0;
      const auto resize = sizeReport(read.substr(at), length);
      if (!resize) continue;
      feed(read.substr(from, at - from));
      take(*resize);
      from = at + length;
      at = from - 1;
    }
    feed(read.substr(from));
  }
  while (auto e = decoder.next(true)) take(*e);
  if (reads.back().empty()) reads.pop_back();
  return reads;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One directory for the process, brought back to the sample set before each run.
  static fuzz::FuzzDir dir;
  dir.restoreSampleSet();
  const std::string home = dir.path().string() + "/";
  const std::vector<Read> reads =
      decode(std::string_view(reinterpret_cast<const char*>(data), size));

  QuietTerminal terminal;
  // Each frame is proved as it is presented: a read of one event proves that event's changes,
  // a longer read the changes of all its events drawn together.
  terminal.checkEachEvent = false;
  forms::ToneRecorder tones;
  shell::Program program(terminal, tones);
  shell::startAt({dir.path().string(), "OBPZ"}, program.shell);
  std::size_t played = 0;
  terminal.whenIdle = [&] {
    // A save writes into the directory of the open file; the run ends before one could reach
    // a file the open dialog found elsewhere on this machine.
    if (!program.session.ObDirectory.empty() && program.session.ObDirectory != home) return false;
    if (played == reads.size()) return false;
    for (const forms::InputEvent& event : reads[played++]) terminal.push(event);
    return true;
  };
  forms::Application& app = *program.app;
  app.show(app.create<shell::First>(app, program.shell));
  try {
    app.run();
  } catch (const forms::ScriptExhausted&) {
    // The input ended while a window waited for more.
  }
  return 0;
}
