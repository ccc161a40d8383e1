// varnek-sample [--seed N] [--force] DIR: writes an invented five-file OB set into DIR.

#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <system_error>

#include "charset/utf8_path.h"
#include "cli/escaped_output.h"
#include "cli/guarded.h"
#include "cli/options.h"
#include "sample/sample_set.h"

namespace {

// Holds everything that can end early: a status from the command line, a failure while writing, or
// 0 once the set is written.
int run(int argc, char** argv) {
  CLI::App app(
      "Writes the OB files OBBR, OBJA, OBMA, OBPZ and OBUS of invented data into DIR\n"
      "(created if missing), for trying the editor and for its tests. Existing OB\n"
      "files are kept unless --force is given.\n",
      "varnek-sample");
  std::uint64_t seed = sample::kDefaultSeed;
  bool force = false;
  std::string directory;
  app.add_option("--seed", seed, "one N always writes the same invented files")
      ->type_name("N")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // Digits only: the parser itself would take -3 as a huge seed.
            std::uint64_t value = 0;
            // from_chars takes no sign or leading blank for an unsigned value and stops at the
            // first character it can't use.
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // All three tests are needed: "" has no digits, "12x" stops before its end, and
            // 18446744073709551616 is one too large and sets the error.
            const bool whole =
                !text.empty() && error == std::errc{} && end == text.data() + text.size();
            // CLI11 reads an empty string as accepted and other text as the error message.
            return whole ? std::string() : "not a whole number from 0 to 18446744073709551615";
          },
          "", "seed"));
  app.add_flag("--force", force, "overwrite OB files that are already there");
  app.add_option("DIR", directory, "the directory to write into")->required()->type_name("");
  app.footer("The manual: man varnek-sample\n");
  cli::addVersion(app);
  if (auto status = cli::parse(app, argc, argv, std::cout, std::cerr)) return *status;

  // Caught here so that a failed write returns before the success line below is printed.
  try {
    sample::writeSampleSet(charset::utf8Path(directory), seed, force);
  } catch (...) {
    cli::reportException("varnek-sample", std::cerr);
    return cli::kFailure;
  }
  std::cout << "Wrote OBBR, OBJA, OBMA, OBPZ and OBUS into " << directory << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A named object, so it lasts until run has returned; a temporary would be gone at the end of
  // this statement.
  const cli::EscapedStandardOutput escaped;
  return cli::guarded("varnek-sample", std::cerr, [&] { return run(argc, argv); });
}
