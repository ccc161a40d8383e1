// The whole editor on arbitrary terminal bytes: they are decoded as the terminal decodes them
// and played into the real windows, over a copy of the sample set in a directory of its own
// that the program starts in with OBPZ open. Size reports in the bytes are played as resizes.
// Every frame the windows draw in part is proved against a full repaint (the scripted
// terminal's check), so a change that is not drawn is a finding too.
//
// fuzz/editor.options caps an input at 512 bytes: some 200 to 500 events (a key is one to
// six bytes, a mouse report up to a dozen), many times the keys the deepest ways through the
// windows take (the weapon and formation editors from the unit list, edits, save, reload),
// and a paste carries any length of text in one event. At the default 4,096 bytes a run
// plays thousands of events, each with its full repaint, and a long campaign slows to a
// couple of runs a second replaying long prefixes.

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

// Keeps no screens: a run presents one after every event.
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

std::vector<forms::InputEvent> decode(std::string_view bytes) {
  forms::InputDecoder decoder;
  forms::ClickCounter clicks;
  std::vector<forms::InputEvent> events;
  auto take = [&](forms::InputEvent event) {
    // Events a tenth of a second apart: two presses on one cell close together are a double
    // click, as they would be at a user's pace.
    if (auto* m = std::get_if<forms::MouseEvent>(&event))
      clicks.count(*m, static_cast<long>(events.size()) * 100);
    events.push_back(event);
  };
  std::size_t from = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::size_t length = 0;
    const auto resize = sizeReport(bytes.substr(at), length);
    if (!resize) continue;
    decoder.feed(bytes.substr(from, at - from));
    while (auto e = decoder.next(false)) take(*e);
    take(*resize);
    from = at + length;
    at = from - 1;
  }
  decoder.feed(bytes.substr(from));
  while (auto e = decoder.next(false)) take(*e);
  while (auto e = decoder.next(true)) take(*e);
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One directory for the process, brought back to the sample set before each run.
  static fuzz::FuzzDir dir;
  dir.restoreSampleSet();
  const std::string home = dir.path().string() + "/";
  const std::vector<forms::InputEvent> events =
      decode(std::string_view(reinterpret_cast<const char*>(data), size));

  QuietTerminal terminal;
  forms::ToneRecorder tones;
  shell::Program program(terminal, tones);
  shell::startAt({dir.path().string(), "OBPZ"}, program.shell);
  std::size_t played = 0;
  terminal.whenIdle = [&] {
    // A save writes into the directory of the open file; the run ends before one could reach
    // a file the open dialog found elsewhere on this machine.
    if (!program.session.ObDirectory.empty() && program.session.ObDirectory != home) return false;
    if (played == events.size()) return false;
    terminal.push(events[played++]);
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
