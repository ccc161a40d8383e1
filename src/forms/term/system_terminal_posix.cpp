#include <unistd.h>

#include "forms/term/curses_terminal.h"
#include "forms/term/system_terminal.h"
#include "forms/term/tones.h"

namespace forms {

std::string whyNoSystemTerminal() {
  // Keys come from standard input and the screen goes to standard output; anything else
  // would only fill a pipe or a file with escape sequences.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return "needs a terminal";
  return {};
}

std::unique_ptr<Terminal> openSystemTerminal() {
  return std::make_unique<CursesTerminal>();
}

std::unique_ptr<ToneSink> systemTones(Terminal& terminal) {
  return makeToneSink(terminal, STDOUT_FILENO);
}

}  // namespace forms
