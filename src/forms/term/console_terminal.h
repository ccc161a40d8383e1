#pragma once
// The Windows console as a terminal: frames as virtual-terminal sequences (encoded by
// FrameEncoder) in one WriteFile each, UTF-8 output, the alternate screen; where the console
// cannot be given VT sequences, its own cells on a screen of their own (console_cells.h).
// Input through the console's input records (console_input.h). Ctrl+Break, closing the console
// window, logging off and shutting down end the program as SIGINT/SIGHUP do on POSIX, and every
// console mode is put back on every way out. Only one ConsoleTerminal may exist at a time: it owns
// the process's console control handler.

#include <memory>
#include <string>

#include "forms/term/terminal.h"
#include "forms/term/terminal_caps.h"

namespace forms {

class ConsoleTerminal : public Terminal {
 public:
  // Throws std::runtime_error, with the console left as it was, where standard input and
  // output are no console or the console takes no virtual-terminal sequences.
  ConsoleTerminal();
  ~ConsoleTerminal() override;
  ConsoleTerminal(const ConsoleTerminal&) = delete;
  ConsoleTerminal& operator=(const ConsoleTerminal&) = delete;

  int rows() const override;
  int cols() const override;
  void requestScreenSize(int rows, int cols) override;
  InputEvent nextEvent(int timeoutMs) override;
  bool inputWaiting(int waitMs) override;
  void present(const Grid& grid) override;
  void presentMessage(const std::string& text) override;
  void bell() override;
  void shutdown(const std::string& lastLine) override;

  struct State;

 private:
  InputEvent readEvent(int timeoutMs);
  std::unique_ptr<State> state_;
};

// What the console lacks of the VT sequences vtCaps() names.
TerminalCaps consoleCaps();

}  // namespace forms
