// The recovery place's directory entry is flushed into its parent when the place is made.
// The test program's own fsync stands in front of the system's and notes what it flushes.

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/recovery.h"
#include "support/changed_set.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string>* flushed = nullptr;

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  if (flushed != nullptr) {
    char target[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    if (const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1); n > 0) {
      flushed->emplace_back(target, static_cast<std::size_t>(n));
    }
  }
  return real(fd);
}

namespace {

namespace fs = std::filesystem;

TEST(RecoveryFlush, ANewPlaceIsFlushedIntoItsParent) {
  testing_support::TempDir root;
  const testing_support::ChangedSet changed(root / "ob");
  const fs::path& ob = changed.ob;
  // Beside the files, and (with something in the way there) in the state directory.
  for (const bool beside : {true, false}) {
    SCOPED_TRACE(beside ? "beside" : "state");
    if (!beside) {
      fs::remove_all(ob / ".varnek-recovery");
      testing_support::writeBytes(ob / ".varnek-recovery", {1});
    }
    const data::RecoveryPlaces places = data::recoveryPlaces(ob, root / "state");
    std::vector<std::string> seen;
    flushed = &seen;
    const data::Result<fs::path> written =
        data::writeRecovery(places, ob, "OBPZ", changed.images, "2026-12-25 10:00", std::nullopt);
    flushed = nullptr;
    ASSERT_TRUE(written) << written.error().text();
    const fs::path parent = fs::canonical(written.value()).parent_path();
    EXPECT_NE(std::ranges::find(seen, parent.string()), seen.end());
  }
}

}  // namespace
