#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "data/new_files_steps.h"
#include "data/posix_file.h"
#include "data/system_files.h"

namespace data::new_files {

namespace fs = std::filesystem;

namespace {

// The process's umask, which is only to be had by setting it.
mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

Result<fs::path> writeTemporary(const fs::path& directory, const std::string& name,
                                const std::vector<std::uint8_t>& bytes) {
  std::string pattern = (directory / ("." + name + ".varnek-XXXXXX")).string();
  Result<UniqueFd> created = sys::createUnique(pattern);
  if (!created) return created.error();
  UniqueFd& fd = created.value();
  // A unique file is made 0600; a new file gets the usual mode, as the umask says.
  Status done;
  if (::fchmod(fd.get(), 0666 & ~currentUmask()) != 0) done = systemError(errno);
  if (done) done = writeAll(fd.get(), bytes);
  if (done) done = sys::flushFile(fd.get());
  if (done) done = fd.close();
  if (!done) {
    ::unlink(pattern.c_str());
    return done.error();
  }
  return fs::path(pattern);
}

Result<fs::path> makeTemporaryDirectory(const fs::path& directory) {
  const fs::path parent = directory.has_parent_path() ? directory.parent_path() : fs::path(".");
  std::string pattern =
      (parent / ("." + directory.filename().string() + ".varnek-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return systemError(errno);
  // mkdtemp makes it 0700; a new directory gets the usual mode.
  if (::chmod(pattern.c_str(), 0777 & ~currentUmask()) != 0) {
    const Error why = systemError(errno);
    std::error_code ec;
    fs::remove_all(pattern, ec);
    return why;
  }
  return fs::path(pattern);
}

Status placeFile(const fs::path& temporary, const fs::path& target) {
  // A link, unlike a rename, never replaces a file that is there.
  if (::link(temporary.c_str(), target.c_str()) != 0) return systemError(errno);
  ::unlink(temporary.c_str());
  return {};
}

Status placeDirectory(const fs::path& temporary, const fs::path& target) {
  // renameat2 says so for any entry, however it appears; the plain rename, where renameat2 is
  // missing, after a look (a directory that appears between the two and is empty would be
  // replaced).
#ifdef VARNEK_LINUX_CALLS
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    return systemError(errno);
  }
#else
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) return systemError(EEXIST);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return systemError(errno);
#endif
  return {};
}

}  // namespace data::new_files
