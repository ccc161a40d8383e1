// varnek-sample [--seed N] [--force] DIR: writes an invented five-file OB set into DIR.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "sample/sample_set.h"

namespace {
int usage() {
  std::cerr << "usage: varnek-sample [--seed N] [--force] DIR\n"
               "Writes the OB files OBBR, OBJA, OBMA, OBPZ and OBUS of invented data into DIR\n"
               "(created if missing). Existing OB files are kept unless --force is given.\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = sample::kDefaultSeed;
  bool force = false;
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--force") {
      force = true;
    } else if (arg == "--seed" && i + 1 < argc) {
      const std::string value = argv[++i];
      std::size_t used = 0;
      try {
        seed = std::stoull(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used == 0 || used != value.size() || value[0] < '0' || value[0] > '9') return usage();
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return usage();
    } else if (directory.empty()) {
      directory = arg;
    } else {
      return usage();
    }
  }
  if (directory.empty()) return usage();
  try {
    sample::writeSampleSet(directory, seed, force);
  } catch (const std::exception& e) {
    std::cerr << "varnek-sample: " << e.what() << "\n";
    return 1;
  }
  std::cout << "Wrote OBBR, OBJA, OBMA, OBPZ and OBUS into " << directory << "\n";
  return 0;
}
