#include "data/new_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "data/posix_file.h"
#include "data/system_files.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// A flushed file of `bytes` under a fresh temporary name in `directory`.
Result<fs::path> writeTemporary(const fs::path& directory, const std::string& name,
                                const std::vector<std::uint8_t>& bytes) {
  std::string pattern = (directory / ("." + name + ".varnek-XXXXXX")).string();
  Result<UniqueFd> created = sys::createUnique(pattern);
  if (!created) return created.error();
  UniqueFd& fd = created.value();
  // A unique file is made 0600; a new file gets the usual mode, as the umask says.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  Status done;
  if (::fchmod(fd.get(), 0666 & ~mask) != 0) done = systemError(errno);
  if (done) done = writeAll(fd.get(), bytes);
  if (done) done = sys::flushFile(fd.get());
  if (done) done = fd.close();
  if (!done) {
    ::unlink(pattern.c_str());
    return done.error();
  }
  return fs::path(pattern);
}

// Renames to a name nothing has. renameat2 says so for any entry, however it appears; the
// plain rename, where renameat2 is missing, after a look (a directory that appears between
// the two and is empty would be replaced).
Status renameToNewName(const fs::path& from, const fs::path& to) {
#ifdef VARNEK_LINUX_CALLS
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    return systemError(errno);
  }
#else
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return systemError(EEXIST);
  if (::rename(from.c_str(), to.c_str()) != 0) return systemError(errno);
#endif
  return {};
}

// A failure of the new files, by the path it names.
SaveResult notWritten(const fs::path& path, const Error& why) {
  return SaveResult::failedWith({ErrorKind::NotWritten, path, why.detail});
}

}  // namespace

SaveResult createFiles(const fs::path& directory, const std::vector<ObFileImage>& images) {
  std::vector<fs::path> temporaries, created;
  const auto undo = [&] {
    for (const fs::path& p : temporaries) ::unlink(p.c_str());
    for (const fs::path& p : created) ::unlink(p.c_str());
  };
  for (const ObFileImage& image : images) {
    const Result<fs::path> temporary = writeTemporary(directory, image.name, image.bytes);
    if (!temporary) {
      undo();
      return notWritten(directory / image.name, temporary.error());
    }
    temporaries.push_back(temporary.value());
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    // A link, unlike a rename, never replaces a file that is there.
    const fs::path target = directory / images[i].name;
    if (::link(temporaries[i].c_str(), target.c_str()) != 0) {
      const Error why = systemError(errno);
      undo();
      return notWritten(target, why);
    }
    created.push_back(target);
  }
  for (const fs::path& p : temporaries) ::unlink(p.c_str());
  if (const Status synced = syncDirectory(directory); !synced) {
    return SaveResult::failedWith({ErrorKind::NotFlushed, directory, synced.error().detail});
  }
  return SaveResult::succeeded();
}

SaveResult createDirectoryOfFiles(const fs::path& directory,
                                  const std::vector<ObFileImage>& images) {
  const fs::path parent = directory.has_parent_path() ? directory.parent_path() : fs::path(".");
  std::string pattern =
      (parent / ("." + directory.filename().string() + ".varnek-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return notWritten(directory, systemError(errno));
  const fs::path building = pattern;
  const auto removeBuilding = [&] {
    std::error_code ec;
    fs::remove_all(building, ec);
  };
  // mkdtemp makes it 0700; a new directory gets the usual mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::chmod(building.c_str(), 0777 & ~mask) != 0) {
    const Error why = systemError(errno);
    removeBuilding();
    return notWritten(directory, why);
  }
  if (SaveResult r = createFiles(building, images); !r) {
    removeBuilding();
    return SaveResult::failedWith({r.failure().kind, directory, r.failure().detail});
  }
  // Fails when something has taken the name meanwhile: renameat2 with RENAME_NOREPLACE
  // would say so for any entry; rename onto an existing directory fails unless it is empty.
  if (const Status renamed = renameToNewName(building, directory); !renamed) {
    removeBuilding();
    return notWritten(directory, renamed.error());
  }
  if (const Status synced = syncDirectory(parent); !synced) {
    return SaveResult::failedWith({ErrorKind::NotFlushed, parent, synced.error().detail});
  }
  return SaveResult::succeeded();
}

}  // namespace data
