#pragma once
// varnek's command line: no argument, a directory to start the open dialog in, or an OB file
// to open at once.

#include <ostream>
#include <string>
#include <variant>

#include "shell/shell_state.h"

namespace shell {

// Where the run starts. An empty directory is the working directory.
struct StartPlace {
  std::string directory;  // absolute
  std::string fileName;   // empty: only the dialog; otherwise the file to open at once
};

// A start place to run with, or the exit status when the program ends at once (--help and
// --version write to out and give 0; a wrong argument writes one line and the usage line to
// err and gives 2).
using CommandLine = std::variant<StartPlace, int>;

CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

// Points the first open dialog at the start place: it opens on that directory (and its
// drive), and a named file is opened at once, as OK would.
void startAt(const StartPlace& place, ShellState& state);

}  // namespace shell
