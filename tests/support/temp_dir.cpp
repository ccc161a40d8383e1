/*
 * Makes a newly named directory on construction and removes it with its contents on destruction.
 * Construction throws when no directory can be made; destruction passes errors into ec instead of
 * throwing.
 */
#include "support/temp_dir.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
  // A new name each time, as mkdtemp would make, on every system.
  std::random_device random;
  const std::filesystem::path root = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = root / ("varnek-test-" + std::to_string(random()));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, ec);
      path_ = candidate;
      return;
    }
    // A directory already there leaves ec clear, so the loop tries another name; a real error ends
    // it at once.
    if (ec) throw std::system_error(ec, "cannot create a temporary directory");
  }
  throw std::runtime_error("cannot create a temporary directory: every name was taken");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests make files and folders read-only; give write back so removal cannot fail.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Links are left out, since permissions follows them and could change a directory outside this
    // tree.
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
  }
  // The iterator does not visit path_ itself, so it gets its rights back here.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
