#pragma once
// A fresh directory under the system's temporary directory for one fuzz run, removed with all
// it holds, optionally with the five sample OB files written into it.

#include <stdlib.h>
#include <sys/stat.h>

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
    for (const auto& [name, bytes] : sampleFiles()) write(name, bytes);
  }

  // The directory as writeSampleSet left it, for the next run in the same directory: what a
  // run made besides the five files is removed, and a file it replaced, wrote or changed in
  // any way (a new inode or a new change time) is written again. The rest stays as it is.
  void restoreSampleSet() {
    const auto& files = sampleFiles();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
      if (!files.contains(entry.path().filename().string()))
        std::filesystem::remove_all(entry.path(), ignored);
    for (const auto& [name, bytes] : files) {
      const std::string file = (path_ / name).string();
      struct stat now {};
      auto was = written_.find(name);
      if (was != written_.end() && ::stat(file.c_str(), &now) == 0 && unchanged(was->second, now))
        continue;
      std::filesystem::remove(path_ / name, ignored);  // read-only, or a directory now
      write(name, bytes);
      if (::stat(file.c_str(), &now) == 0) written_[name] = now;
    }
  }

 private:
  static const std::map<std::string, std::vector<std::uint8_t>>& sampleFiles() {
    static const std::map<std::string, std::vector<std::uint8_t>> files = [] {
      std::map<std::string, std::vector<std::uint8_t>> made;
      for (std::string_view name : data::kObFileNames)
        made[std::string(name)] = sample::sampleObFile(name);
      return made;
    }();
    return files;
  }
  static bool unchanged(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mode == b.st_mode && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
  }

  std::filesystem::path path_;
  std::map<std::string, struct stat> written_;
};

}  // namespace fuzz
