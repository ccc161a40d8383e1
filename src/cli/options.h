#pragma once
// The command-line conventions every varnek program shares: -h/--help, --version (printing
// "<program> X.Y.Z", then the copyright and the licence), and a wrong argument answered with one line on stderr, the usage line
// and exit status 2, before the program has touched anything.

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string_view>

namespace cli {

inline constexpr int kUsageError = 2;

// Adds --version to a parser whose name is the program's name. -h/--help is CLI11's own.
void addVersion(CLI::App& app);

// Parses the arguments. nullopt: go on and run. Otherwise the program ends at once with the
// status given: 0 after --help or --version (written to out), kUsageError after a wrong
// argument (written to err by refuse).
std::optional<int> parse(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                         std::ostream& err);

// Refuses an argument the parser took but the program cannot use: "<program>: <reason>" and
// the usage line on err. Returns kUsageError.
int refuse(const CLI::App& app, std::string_view reason, std::ostream& err);

}  // namespace cli
