#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "data/posix_file.h"
#include "data/system_files.h"

namespace data::sys {

namespace fs = std::filesystem;

// A status as this interface describes it (also for the directory calls below).
void describe(const struct stat& st, FileStatus& out);

void describe(const struct stat& st, FileStatus& out) {
  out.regular = S_ISREG(st.st_mode);
  out.directory = S_ISDIR(st.st_mode);
  out.link = S_ISLNK(st.st_mode);
  out.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  out.device = static_cast<std::uint64_t>(st.st_dev);
  out.fileId = static_cast<std::uint64_t>(st.st_ino);
  out.links = static_cast<std::uint64_t>(st.st_nlink);
  out.mode = st.st_mode & 07777;
  out.ownedByUser = st.st_uid == ::geteuid();
  out.uid = st.st_uid;
  out.gid = st.st_gid;
}

namespace {

int result(int rc) {
  return rc == 0 ? 0 : errno;
}

int opened(int rc, int& fd) {
  if (rc < 0) return errno;
  fd = rc;
  return 0;
}

}  // namespace

std::string reason(int err) {
  return std::strerror(err);
}

int statusOf(const fs::path& file, FileStatus& out, bool followLinks) {
  struct stat st {};
  const int rc = followLinks ? ::stat(file.c_str(), &st) : ::lstat(file.c_str(), &st);
  if (rc != 0) return errno;
  describe(st, out);
  return 0;
}

int statusOf(int fd, FileStatus& out) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  describe(st, out);
  return 0;
}

int openForReading(const fs::path& file, int& fd, bool noFollow) {
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0);
  return opened(::open(file.c_str(), flags), fd);
}

int createNew(const fs::path& file, int& fd, unsigned mode) {
  // Never through a link planted under the name.
  return opened(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       static_cast<mode_t>(mode)),
                fd);
}

int createUnique(std::string& pattern, int& fd) {
#ifndef VARNEK_LINUX_CALLS
  // mkstemp is in every POSIX system; close-on-exec follows at once (one thread opens files).
  const int rc = ::mkstemp(pattern.data());
  if (rc >= 0 && ::fcntl(rc, F_SETFD, FD_CLOEXEC) != 0) {
    const int err = errno;
    ::unlink(pattern.c_str());
    ::close(rc);
    return err;
  }
#else
  const int rc = ::mkostemp(pattern.data(), O_CLOEXEC);
#endif
  return opened(rc, fd);
}

long readSome(int fd, void* buffer, std::size_t size) {
  return static_cast<long>(::read(fd, buffer, size));
}

long writeSome(int fd, const void* buffer, std::size_t size) {
  return static_cast<long>(::write(fd, buffer, size));
}

int closeFile(int fd) {
  return result(::close(fd));
}

int flushFile(int fd) {
  return result(::fsync(fd));
}

int takeOwnerAndMode(int fd, const FileStatus& of) {
  // Owner first: a change of owner can clear set-id bits that fchmod then restores.
  if (::fchown(fd, of.uid, of.gid) != 0 && errno != EPERM) return errno;
  return result(::fchmod(fd, of.mode));
}

int replaceFile(const fs::path& from, const fs::path& to) {
  return result(::rename(from.c_str(), to.c_str()));
}

int removeFile(const fs::path& file) {
  return result(::unlink(file.c_str()));
}

int writeAccess(const fs::path& file) {
  return result(::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS));
}

int flushDirectory(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = result(::fsync(fd));
  if (const int closed = closeFile(fd); err == 0) err = closed;
  return err;
}

int makeDirectory(const fs::path& directory) {
  return result(::mkdir(directory.c_str(), 0700));
}

int removeDirectory(const fs::path& directory) {
  return result(::rmdir(directory.c_str()));
}

fs::path userStateRoot() {
  // Relative values are to be ignored, as the base directory convention says.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
    return state;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return fs::path(home) / ".local" / "state";
  }
  return {};
}

std::tm localTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

OwnDirectory::OwnDirectory(OwnDirectory&& other) noexcept
    : path_(std::move(other.path_)), handle_(other.handle_) {
  other.handle_ = -1;
}

OwnDirectory& OwnDirectory::operator=(OwnDirectory&& other) noexcept {
  if (this != &other) {
    close();
    path_ = std::move(other.path_);
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

OwnDirectory::~OwnDirectory() {
  close();
}

void OwnDirectory::close() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

int OwnDirectory::open(const fs::path& directory) {
  close();
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  FileStatus st;
  int err = statusOf(fd, st);
  if (err == 0 && !st.ownedByUser) err = EPERM;
  if (err != 0) {
    ::close(fd);
    return err;
  }
  path_ = directory;
  handle_ = fd;
  return 0;
}

int OwnDirectory::openEntry(const std::string& name, int& fd) const {
  return opened(::openat(static_cast<int>(handle_), name.c_str(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC),
                fd);
}

int OwnDirectory::createEntry(const std::string& name, int& fd) const {
  return opened(::openat(static_cast<int>(handle_), name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600),
                fd);
}

int OwnDirectory::entryStatus(const std::string& name, FileStatus& out) const {
  struct stat st {};
  if (::fstatat(static_cast<int>(handle_), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno;
  }
  describe(st, out);
  return 0;
}

std::vector<std::string> OwnDirectory::entryNames() const {
  return data::entryNames(static_cast<int>(handle_));
}

int OwnDirectory::renameEntry(const std::string& from, const std::string& to) const {
  const int dir = static_cast<int>(handle_);
  return result(::renameat(dir, from.c_str(), dir, to.c_str()));
}

int OwnDirectory::removeEntry(const std::string& name) const {
  return result(::unlinkat(static_cast<int>(handle_), name.c_str(), 0));
}

int OwnDirectory::flush() const {
  return result(::fsync(static_cast<int>(handle_)));
}

int OwnDirectory::lock(bool wait) const {
  while (::flock(static_cast<int>(handle_), LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    if (errno == EINTR) continue;
    return errno == EAGAIN ? EWOULDBLOCK : errno;
  }
  return 0;
}

}  // namespace data::sys

namespace data {

// The calls relative to an open directory, which the save's commit record and lock use.

int openDirectory(const std::filesystem::path& directory, UniqueFd& out) {
  out = UniqueFd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return out ? 0 : errno;
}

std::optional<sys::FileStatus> entryStatus(int dir, const std::string& name) {
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  sys::FileStatus out;
  sys::describe(st, out);
  return out;
}

sys::UserId currentUser() {
  return ::geteuid();
}

std::vector<std::string> entryNames(int dir) {
  std::vector<std::string> names;
  const int copy = ::dup(dir);
  if (copy < 0) return names;
  DIR* listing = ::fdopendir(copy);
  if (listing == nullptr) {
    ::close(copy);
    return names;
  }
  ::rewinddir(listing);  // the copy shares its position with `dir`
  while (const dirent* e = ::readdir(listing)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(listing);
  return names;
}

int renameEntry(int dir, const std::string& from, const std::string& to) {
  return ::renameat(dir, from.c_str(), dir, to.c_str()) == 0 ? 0 : errno;
}

int removeEntry(int dir, const std::string& name) {
  return ::unlinkat(dir, name.c_str(), 0) == 0 ? 0 : errno;
}

int readOwnEntry(int dir, const std::string& name, sys::UserId owner, std::size_t maxSize,
                 std::vector<std::uint8_t>& out) {
  UniqueFd fd(
      ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return errno;
  sys::FileStatus st;
  if (const int err = sys::statusOf(fd.get(), st)) return err;
  if (!isSingleFileOf(st, owner)) return EPERM;
  const auto size = static_cast<std::size_t>(st.size);
  if (size > maxSize) return EFBIG;
  // One byte more than the size: a file that grew meanwhile shows as too long, not cut.
  if (const int err = readAll(fd.get(), size + 1, out)) return err;
  return out.size() > maxSize ? EFBIG : 0;
}

int syncDirectory(int dir) {
  return ::fsync(dir) == 0 ? 0 : errno;
}

int syncDirectory(const std::filesystem::path& directory) {
  UniqueFd fd;
  if (const int err = openDirectory(directory, fd)) return err;
  if (const int err = syncDirectory(fd.get())) return err;
  return fd.close();
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    release();
    dir_ = other.dir_;
    name_ = std::move(other.name_);
    file_ = std::move(other.file_);
  }
  return *this;
}

namespace {

// The lock file's permissions: read and write for exactly the classes that may write the
// directory. A reader of the directory cannot open it, so cannot hold a lock on it either.
mode_t lockFileMode(const struct stat& directory) {
  const mode_t write = directory.st_mode & 0222;
  return write | (write << 1);
}

}  // namespace

int DirectoryLock::tryLock(int dir, const std::string& lockName, long& holderPid) {
  release();
  holderPid = 0;
  struct stat dirStatus {};
  if (::fstat(dir, &dirStatus) != 0) return errno;
  constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  for (;;) {
    bool created = true;
    UniqueFd fd(::openat(dir, lockName.c_str(), kFlags | O_CREAT | O_EXCL, 0600));
    if (!fd && errno == EEXIST) {
      created = false;
      fd = UniqueFd(::openat(dir, lockName.c_str(), kFlags));
      if (!fd && errno == ENOENT) continue;  // released meanwhile: make it anew
    }
    if (!fd) return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EEXIST;
    if (created) {
      // The directory's owner may take it over after a crash, whoever made it; where the
      // owner cannot be given away it stays this user's, which only this user can clear.
      if (::fchown(fd.get(), dirStatus.st_uid, dirStatus.st_gid) != 0 && errno != EPERM) {
        const int err = errno;
        ::unlinkat(dir, lockName.c_str(), 0);
        return err;
      }
      ::fchmod(fd.get(), lockFileMode(dirStatus));
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd.get(), F_SETLK, &lock) != 0) {
      if (errno != EACCES && errno != EAGAIN) return errno;
      struct flock held {};
      held.l_type = F_WRLCK;
      held.l_whence = SEEK_SET;
      if (::fcntl(fd.get(), F_GETLK, &held) == 0 && held.l_type != F_UNLCK && held.l_pid > 0) {
        holderPid = held.l_pid;
      }
      return EWOULDBLOCK;
    }
    // The holder before may have removed the file as it let go; a lock on the file that has
    // gone keeps nobody out, so it is taken again on the file that stands there now.
    const std::optional<sys::FileStatus> now = entryStatus(dir, lockName);
    sys::FileStatus held;
    sys::describe(st, held);
    if (!now || !sys::sameFile(*now, held)) continue;
    dir_ = dir;
    name_ = lockName;
    file_ = std::move(fd);
    return 0;
  }
}

void DirectoryLock::release() {
  if (!file_) return;
  // Removed while still held, so that nobody locks it between the removal and the unlock.
  ::unlinkat(dir_, name_.c_str(), 0);
  file_.reset();
  dir_ = -1;
}

std::string processName(long pid) {
  if (pid <= 0) return "";
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace data
