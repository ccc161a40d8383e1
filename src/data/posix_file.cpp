#include "data/posix_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "data/ob_names.h"

namespace data {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    reset();
    fd_ = other.release();
  }
  return *this;
}

void UniqueFd::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int UniqueFd::close() {
  if (fd_ < 0) return 0;
  const int rc = ::close(release());
  return rc == 0 ? 0 : errno;
}

int readAll(int fd, std::size_t sizeHint, std::vector<std::uint8_t>& out) {
  // A regular file is read in one call of its known size; files of unknown size (0) grow.
  const bool knownSize = sizeHint > 0;
  out.resize(knownSize ? sizeHint : 4096);
  std::size_t used = 0;
  for (;;) {
    if (used == out.size()) {
      if (knownSize) break;
      out.resize(out.size() * 2);
    }
    const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      out.clear();
      return err;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  out.resize(used);
  return 0;
}

int writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

namespace {}  // namespace

const std::filesystem::path& requireRegularFile(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) throw ObFileError(file, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw ObFileError(ErrorKind::NotRegular, file);
  return file;
}

UniqueFd openRegularFile(const std::filesystem::path& file, struct stat& status) {
  // Opening a FIFO waits for a writer and opening a device can act on it: neither is opened.
  requireRegularFile(file);
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) throw ObFileError(file, std::strerror(errno));
  if (::fstat(fd.get(), &status) != 0) throw ObFileError(file, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw ObFileError(ErrorKind::NotRegular, file);
  return fd;
}

void readRegularFile(const std::filesystem::path& file, RegularFile& into) {
  const UniqueFd fd = openRegularFile(file, into.status);
  const auto size = static_cast<std::size_t>(into.status.st_size > 0 ? into.status.st_size : 0);
  if (const int err = readAll(fd.get(), size, into.bytes)) {
    throw ObFileError(file, std::strerror(err));
  }
}

RegularFile readRegularFile(const std::filesystem::path& file) {
  RegularFile result;
  readRegularFile(file, result);
  return result;
}

int openDirectory(const std::filesystem::path& directory, UniqueFd& out) {
  out = UniqueFd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return out ? 0 : errno;
}

std::optional<struct stat> entryStatus(int dir, const std::string& name) {
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st;
}

bool isSingleFileOf(const struct stat& st, uid_t owner) {
  // A second name could be another user's file, or one the rename would part from it.
  return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == owner;
}

uid_t currentUser() {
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

int readOwnEntry(int dir, const std::string& name, uid_t owner, std::size_t maxSize,
                 std::vector<std::uint8_t>& out) {
  UniqueFd fd(
      ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return errno;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return errno;
  if (!isSingleFileOf(st, owner)) return EPERM;
  const auto size = static_cast<std::size_t>(st.st_size);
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

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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
    const std::optional<struct stat> now = entryStatus(dir, lockName);
    if (!now || !sameFile(*now, st)) continue;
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
