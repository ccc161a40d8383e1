#include "data/new_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/posix_file.h"
#include "data/system_files.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// A flushed file of `bytes` under a fresh temporary name in `directory`; "" and errno set on
// failure.
fs::path writeTemporary(const fs::path& directory, const std::string& name,
                        const std::vector<std::uint8_t>& bytes, int& err) {
  std::string pattern = (directory / ("." + name + ".varnek-XXXXXX")).string();
  int created = -1;
  if ((err = sys::createUnique(pattern, created)) != 0) return {};
  UniqueFd fd(created);
  // A unique file is made 0600; a new file gets the usual mode, as the umask says.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  err = 0;
  if (::fchmod(fd.get(), 0666 & ~mask) != 0) err = errno;
  if (err == 0) err = writeAll(fd.get(), bytes);
  if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
  if (err == 0) err = fd.close();
  if (err != 0) {
    ::unlink(pattern.c_str());
    return {};
  }
  return pattern;
}

// Renames to a name nothing has. renameat2 says so for any entry, however it appears; the
// plain rename, where renameat2 is missing, after a look (a directory that appears between
// the two and is empty would be replaced).
int renameToNewName(const fs::path& from, const fs::path& to) {
#ifdef VARNEK_LINUX_CALLS
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
#endif
}

}  // namespace

SaveResult createFiles(const fs::path& directory, const std::vector<ObFileImage>& images) {
  std::vector<fs::path> temporaries, created;
  const auto undo = [&] {
    for (const fs::path& p : temporaries) ::unlink(p.c_str());
    for (const fs::path& p : created) ::unlink(p.c_str());
  };
  for (const ObFileImage& image : images) {
    int err = 0;
    const fs::path temporary = writeTemporary(directory, image.name, image.bytes, err);
    if (temporary.empty()) {
      undo();
      return SaveResult::failedWith(
          {ErrorKind::NotWritten, directory / image.name, std::strerror(err)});
    }
    temporaries.push_back(temporary);
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    // A link, unlike a rename, never replaces a file that is there.
    const fs::path target = directory / images[i].name;
    if (::link(temporaries[i].c_str(), target.c_str()) != 0) {
      const int err = errno;
      undo();
      return SaveResult::failedWith({ErrorKind::NotWritten, target, std::strerror(err)});
    }
    created.push_back(target);
  }
  for (const fs::path& p : temporaries) ::unlink(p.c_str());
  if (const int err = syncDirectory(directory)) {
    return SaveResult::failedWith({ErrorKind::NotFlushed, directory, std::strerror(err)});
  }
  return SaveResult::succeeded();
}

SaveResult createDirectoryOfFiles(const fs::path& directory,
                                  const std::vector<ObFileImage>& images) {
  const fs::path parent = directory.has_parent_path() ? directory.parent_path() : fs::path(".");
  std::string pattern =
      (parent / ("." + directory.filename().string() + ".varnek-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    return SaveResult::failedWith({ErrorKind::NotWritten, directory, std::strerror(errno)});
  }
  const fs::path building = pattern;
  const auto removeBuilding = [&] {
    std::error_code ec;
    fs::remove_all(building, ec);
  };
  // mkdtemp makes it 0700; a new directory gets the usual mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::chmod(building.c_str(), 0777 & ~mask) != 0) {
    const int err = errno;
    removeBuilding();
    return SaveResult::failedWith({ErrorKind::NotWritten, directory, std::strerror(err)});
  }
  if (SaveResult r = createFiles(building, images); !r) {
    removeBuilding();
    return SaveResult::failedWith({r.failure.kind, directory, r.failure.detail});
  }
  // Fails when something has taken the name meanwhile: renameat2 with RENAME_NOREPLACE
  // would say so for any entry; rename onto an existing directory fails unless it is empty.
  if (renameToNewName(building, directory) != 0) {
    const int err = errno;
    removeBuilding();
    return SaveResult::failedWith({ErrorKind::NotWritten, directory, std::strerror(err)});
  }
  if (const int err = syncDirectory(parent)) {
    return SaveResult::failedWith({ErrorKind::NotFlushed, parent, std::strerror(err)});
  }
  return SaveResult::succeeded();
}

}  // namespace data
