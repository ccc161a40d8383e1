#pragma once
// A fresh directory under the system's temporary directory for one fuzz run, removed with all
// it holds, optionally with the five sample OB files written into it.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ob_names.h"
#include "sample/sample_set.h"

namespace fuzz {

class FuzzDir {
 public:
  FuzzDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnek-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~FuzzDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FuzzDir(const FuzzDir&) = delete;
  FuzzDir& operator=(const FuzzDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (path_ / name).string());
  }

  // The five files of the sample set, made once per process.
  void writeSampleSet() const {
    static const std::map<std::string, std::vector<std::uint8_t>> files = [] {
      std::map<std::string, std::vector<std::uint8_t>> made;
      for (std::string_view name : data::kObFileNames)
        made[std::string(name)] = sample::sampleObFile(name);
      return made;
    }();
    for (const auto& [name, bytes] : files) write(name, bytes);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace fuzz
