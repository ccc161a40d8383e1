#pragma once
// The varnek-ob command line: subcommands dump, export, import and diff.

#include <ostream>

namespace ob {

// Parses the arguments and runs the subcommand; returns the exit status (2 for bad arguments,
// 0 after --help or --version).
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace ob
