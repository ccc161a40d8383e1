#pragma once
// Running varnek-ob's command line in process, and OB sets of random files for its tests.

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "data/ob_names.h"
#include "support/file_bytes.h"
#include "support/random_files.h"

namespace ob_test {

namespace fs = std::filesystem;
using testing_support::Bytes;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome runOb(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"varnek-ob"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = ob::runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

// Five random files in `directory`; the four others carry OBPZ's weapon section, as a set the
// editor has saved does, so that a save copying the weapons changes nothing by itself.
inline std::map<std::string, Bytes> writeRandomSet(const fs::path& directory,
                                                   std::mt19937& random) {
  std::map<std::string, Bytes> set;
  for (std::string_view name : data::kObFileNames) {
    set[std::string(name)] = testing_support::randomObFile(random);
  }
  const Bytes& pz = set["OBPZ"];
  for (auto& [name, bytes] : set) {
    std::copy(pz.begin(), pz.begin() + 9250, bytes.begin());
    testing_support::writeBytes(directory / name, bytes);
  }
  return set;
}

inline std::map<std::string, Bytes> readSet(const fs::path& directory) {
  std::map<std::string, Bytes> set;
  for (std::string_view name : data::kObFileNames) {
    set[std::string(name)] = testing_support::readBytes(directory / std::string(name));
  }
  return set;
}

// Puts a name's bytes into a file's image at `at` as they are, without padding them.
inline void putName(Bytes& b, std::size_t at, std::string_view entry) {
  std::copy(entry.begin(), entry.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

inline std::string readText(const fs::path& file) {
  const Bytes b = testing_support::readBytes(file);
  return std::string(b.begin(), b.end());
}

inline void writeText(const fs::path& file, const std::string& text) {
  testing_support::writeBytes(file, Bytes(text.begin(), text.end()));
}

}  // namespace ob_test
