#pragma once
// The terminal the program runs in: the curses terminal on POSIX, the console on Windows.

#include <memory>
#include <string>

#include "forms/term/terminal.h"
#include "forms/term/tone.h"

namespace forms {

// Empty when standard input and output are a terminal the program can run in; otherwise why
// not, as one line ("needs a terminal"), before anything is written to it.
std::string whyNoSystemTerminal();
// Throws std::runtime_error where it cannot start, with the terminal left as it was.
std::unique_ptr<Terminal> openSystemTerminal();
// Where the editor's tones go for that terminal.
std::unique_ptr<ToneSink> systemTones(Terminal& terminal);

}  // namespace forms
