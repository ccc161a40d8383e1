// varnek: the order-of-battle editor. It takes no arguments; the open dialog starts in the
// working directory.

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "forms/application.h"
#include "forms/term/curses_terminal.h"
#include "forms/term/tones.h"
#include "shell/first.h"
#include "shell/program.h"
#include "shell/quit.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "%s takes no arguments; start it in the directory of the OB files.\n",
                 argv[0]);
    return 2;
  }
  // Keys come from standard input and the screen goes to standard output; anything else
  // would only fill a pipe or a file with escape sequences.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("varnek: needs a terminal\n", stderr);
    return 1;
  }
  try {
    forms::CursesTerminal terminal;
    const auto tones = forms::makeToneSink(terminal, STDOUT_FILENO);
    shell::Program program(terminal, *tones);
    shell::First& first = program.app->create<shell::First>(*program.app, program.state);
    program.app->show(first);
    program.app->run();
    terminal.shutdown(shell::lastLine(program.state));
  } catch (const std::exception& e) {
    // The terminal has been restored by its destructor by now.
    std::fprintf(stderr, "varnek: %s\n", e.what());
    return 1;
  }
  return 0;
}
