#pragma once
// Makes a directory the working one for a while, and puts the one before back when it goes.

#include <filesystem>

namespace testing_support {

class WorkingDirectory {
 public:
  WorkingDirectory() = default;
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;
  ~WorkingDirectory() {
    if (!previous_.empty()) std::filesystem::current_path(previous_);
  }

  void enter(const std::filesystem::path& dir) {
    if (previous_.empty()) previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }

 private:
  std::filesystem::path previous_;
};

}  // namespace testing_support
