#include <windows.h>

#include <random>
#include <string>
#include <system_error>

#include "charset/utf8_path.h"
#include "data/new_files.h"
#include "data/posix_file.h"
#include "data/system_files.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// A flushed file of `bytes` under a fresh temporary name in `directory`; empty on failure.
fs::path writeTemporary(const fs::path& directory, const std::string& name,
                        const std::vector<std::uint8_t>& bytes, int& err) {
  std::string pattern =
      charset::utf8Name(directory / charset::utf8Path("." + name + ".varnek-XXXXXX"));
  int created = -1;
  if ((err = sys::createUnique(pattern, created)) != 0) return {};
  UniqueFd fd(created);
  err = writeAll(fd.get(), bytes);
  if (err == 0) err = sys::flushFile(fd.get());
  if (err == 0) err = fd.close();
  if (err != 0) {
    fd.reset();
    sys::removeFile(charset::utf8Path(pattern));
    return {};
  }
  return charset::utf8Path(pattern);
}

// Moves `from` to `to`, which must not be there: a move without MOVEFILE_REPLACE_EXISTING
// never replaces anything.
int moveToNewName(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return 0;
  return GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS ? EEXIST
                                                                                       : EACCES;
}

}  // namespace

SaveResult createFiles(const fs::path& directory, const std::vector<ObFileImage>& images) {
  std::vector<fs::path> temporaries, created;
  const auto undo = [&] {
    for (const fs::path& p : temporaries) sys::removeFile(p);
    for (const fs::path& p : created) sys::removeFile(p);
  };
  for (const ObFileImage& image : images) {
    int err = 0;
    const fs::path temporary = writeTemporary(directory, image.name, image.bytes, err);
    if (temporary.empty()) {
      undo();
      return SaveResult::failedWith(
          {ErrorKind::NotWritten, directory / charset::utf8Path(image.name), sys::reason(err)});
    }
    temporaries.push_back(temporary);
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    const fs::path target = directory / charset::utf8Path(images[i].name);
    if (const int err = moveToNewName(temporaries[i], target)) {
      undo();
      return SaveResult::failedWith({ErrorKind::NotWritten, target, sys::reason(err)});
    }
    created.push_back(target);
    temporaries[i].clear();
  }
  return SaveResult::succeeded();
}

SaveResult createDirectoryOfFiles(const fs::path& directory,
                                  const std::vector<ObFileImage>& images) {
  const fs::path parent = directory.has_parent_path() ? directory.parent_path() : fs::path(".");
  std::random_device random;
  fs::path building;
  int err = EEXIST;
  for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
    building = parent / charset::utf8Path("." + charset::utf8Name(directory.filename()) +
                                          ".varnek-" + std::to_string(random()));
    err = sys::makeDirectory(building);
  }
  if (err != 0) return SaveResult::failedWith({ErrorKind::NotWritten, directory, sys::reason(err)});
  const auto removeBuilding = [&] {
    std::error_code ec;
    fs::remove_all(building, ec);
  };
  if (SaveResult r = createFiles(building, images); !r) {
    removeBuilding();
    return SaveResult::failedWith({r.failure.kind, directory, r.failure.detail});
  }
  if (const int moved = moveToNewName(building, directory)) {
    removeBuilding();
    return SaveResult::failedWith({ErrorKind::NotWritten, directory, sys::reason(moved)});
  }
  return SaveResult::succeeded();
}

}  // namespace data
