#include <windows.h>

#include <cerrno>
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

// A flushed file of `bytes` under a fresh temporary name in `directory`.
Result<fs::path> writeTemporary(const fs::path& directory, const std::string& name,
                                const std::vector<std::uint8_t>& bytes) {
  std::string pattern =
      charset::utf8Name(directory / charset::utf8Path("." + name + ".varnek-XXXXXX"));
  Result<UniqueFd> created = sys::createUnique(pattern);
  if (!created) return created.error();
  UniqueFd& fd = created.value();
  Status done = writeAll(fd.get(), bytes);
  if (done) done = sys::flushFile(fd.get());
  if (done) done = fd.close();
  if (!done) {
    fd.reset();
    static_cast<void>(sys::removeFile(charset::utf8Path(pattern)));  // its write failed first
    return done.error();
  }
  return charset::utf8Path(pattern);
}

// Moves `from` to `to`, which must not be there: a move without MOVEFILE_REPLACE_EXISTING
// never replaces anything.
Status moveToNewName(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  const DWORD error = GetLastError();
  return systemError(error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? EEXIST : EACCES);
}

// A failure of the new files, by the path it names.
SaveResult notWritten(const fs::path& path, const Error& why) {
  return SaveResult::failedWith({ErrorKind::NotWritten, path, why.detail});
}

}  // namespace

SaveResult createFiles(const fs::path& directory, const std::vector<ObFileImage>& images) {
  std::vector<fs::path> temporaries, created;
  // Undoes a failed creation; the failure itself is what is reported.
  const auto undo = [&] {
    for (const fs::path& p : temporaries) static_cast<void>(sys::removeFile(p));
    for (const fs::path& p : created) static_cast<void>(sys::removeFile(p));
  };
  for (const ObFileImage& image : images) {
    const Result<fs::path> temporary = writeTemporary(directory, image.name, image.bytes);
    if (!temporary) {
      undo();
      return notWritten(directory / charset::utf8Path(image.name), temporary.error());
    }
    temporaries.push_back(temporary.value());
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    const fs::path target = directory / charset::utf8Path(images[i].name);
    if (const Status moved = moveToNewName(temporaries[i], target); !moved) {
      undo();
      return notWritten(target, moved.error());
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
  Status made = systemError(EEXIST);
  for (int attempt = 0; attempt < 100 && !made && made.error().kind == ErrorKind::Exists;
       ++attempt) {
    building = parent / charset::utf8Path("." + charset::utf8Name(directory.filename()) +
                                          ".varnek-" + std::to_string(random()));
    made = sys::makeDirectory(building);
  }
  if (!made) return notWritten(directory, made.error());
  const auto removeBuilding = [&] {
    std::error_code ec;
    fs::remove_all(building, ec);
  };
  if (SaveResult r = createFiles(building, images); !r) {
    removeBuilding();
    return SaveResult::failedWith({r.failure().kind, directory, r.failure().detail});
  }
  if (const Status moved = moveToNewName(building, directory); !moved) {
    removeBuilding();
    return notWritten(directory, moved.error());
  }
  return SaveResult::succeeded();
}

}  // namespace data
