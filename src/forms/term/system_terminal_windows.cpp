/*
 * Opens the Windows console as the program's terminal and tells beforehand whether input and
 * output are consoles.
 */
#include <windows.h>

#include "forms/term/console_terminal.h"
#include "forms/term/system_terminal.h"
#include "forms/term/tones.h"

namespace forms {

std::string whyNoSystemTerminal() {
  DWORD mode = 0;
  // The call fails for a pipe or file; the mode itself is not used.
  if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) ||
      !GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
    return "needs a console";
  }
  return {};
}

std::unique_ptr<Terminal> openSystemTerminal() {
  return std::make_unique<ConsoleTerminal>();
}

std::unique_ptr<ToneSink> systemTones(Terminal& terminal) {
  return makeToneSink(terminal, -1);
}

}  // namespace forms
