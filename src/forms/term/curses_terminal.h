#pragma once
// The real terminal, described by terminfo: cp437 glyphs as Unicode where the locale has UTF-8
// (line drawing in the alternate character set and plain ASCII otherwise), the 16 colours,
// xterm-style keys and SGR mouse reports with any-motion tracking, resize and Ctrl+Z, and the
// terminal restored on every way out of the program. Each frame goes to the terminal in one
// write, encoded by FrameEncoder with only what changed since the last one.
// Only one CursesTerminal may exist at a time: it owns the process's terminal signals.

#include <unistd.h>
#include <memory>
#include <string>

#include "forms/term/terminal.h"

namespace forms {

struct CursesOptions {
  int inFd = STDIN_FILENO;
  int outFd = STDOUT_FILENO;
  // Terminal type; nullptr takes $TERM.
  const char* termType = nullptr;
  // Restore-and-exit on SIGINT/SIGTERM/SIGHUP, restore-and-re-raise on crash signals and
  // std::terminate, Ctrl+Z suspend. Off for a terminal that is not the process's own.
  bool handleSignals = true;
};

class CursesTerminal : public Terminal {
 public:
  explicit CursesTerminal(CursesOptions options = {});
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  bool utf8() const;
  // Whether bright colours are real colours (16) or the bold form of the first 8.
  bool sixteenColours() const;

  int rows() const override;
  int cols() const override;
  void requestScreenSize(int rows, int cols) override;
  InputEvent nextEvent(int timeoutMs) override;
  bool inputWaiting(int waitMs) override;
  void present(const Grid& grid) override;
  void presentMessage(const std::string& text) override;
  void bell() override;
  void shutdown(const std::string& lastLine) override;

 private:
  InputEvent readEvent(int timeoutMs);
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace forms
