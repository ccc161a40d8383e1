/*
 * Turns POSIX calls into the Result and Status values the rest of the program works with, taking
 * the reason of a failure from errno. One group of functions works on whole paths. OwnDirectory
 * and the functions taking a directory descriptor name entries relative to an open directory, so
 * they stay in that directory even if its path comes to lead elsewhere. DirectoryLock builds on
 * the latter: it makes or opens a lock file in the directory, locks it, checks that the name still
 * stands for the locked file, and removes the file on release.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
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

// Fills only the fields taken from `st`. `link` can come out true only for a status taken without
// following links, and the mask on the mode drops the file type, which the three flags carry
// instead.
void describe(const struct stat& st, FileStatus& out) {
  out.regular = S_ISREG(st.st_mode);
  out.directory = S_ISDIR(st.st_mode);
  out.link = S_ISLNK(st.st_mode);
  out.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  out.device = static_cast<std::uint64_t>(st.st_dev);
  out.fileId = static_cast<std::uint64_t>(st.st_ino);
  out.links = static_cast<std::uint64_t>(st.st_nlink);
  out.mode = st.st_mode & 07777;
  out.uid = st.st_uid;
  out.gid = st.st_gid;
}

namespace {

// For calls that return 0 on success. The reason is read from errno here, so the result has to be
// handed over before another call can change it.
Status done(int rc, const fs::path& path = {}) {
  if (rc == 0) return {};
  return systemError(errno, path);
}

// For calls that return a descriptor: 0 is a valid one, so only a negative result is a failure.
// The descriptor belongs to the returned UniqueFd from here on.
Result<UniqueFd> opened(int rc, const fs::path& path = {}) {
  if (rc < 0) return systemError(errno, path);
  return UniqueFd(rc);
}

}  // namespace

Result<FileStatus> statusOf(const fs::path& file, bool followLinks) {
  struct stat st {};
  const int rc = followLinks ? ::stat(file.c_str(), &st) : ::lstat(file.c_str(), &st);
  if (rc != 0) return systemError(errno, file);
  FileStatus out;
  describe(st, out);
  return out;
}

Result<FileStatus> statusOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return systemError(errno);
  FileStatus out;
  describe(st, out);
  return out;
}

Result<UniqueFd> openForReading(const fs::path& file, bool noFollow) {
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0);
  return opened(::open(file.c_str(), flags), file);
}

Result<UniqueFd> createNew(const fs::path& file, unsigned mode) {
  // Never through a link planted under the name.
  return opened(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       static_cast<mode_t>(mode)),
                file);
}

Result<UniqueFd> createUnique(std::string& pattern) {
#ifndef VARNEK_LINUX_CALLS
  // mkstemp is in every POSIX system; close-on-exec follows at once (one thread opens files).
  const int rc = ::mkstemp(pattern.data());
  if (rc >= 0 && ::fcntl(rc, F_SETFD, FD_CLOEXEC) != 0) {
    // Saved first, because unlink and close may set errno themselves. The new file is removed, so
    // a failure here leaves no temporary behind.
    const int err = errno;
    ::unlink(pattern.c_str());
    ::close(rc);
    return systemError(err, pattern);
  }
#else
  const int rc = ::mkostemp(pattern.data(), O_CLOEXEC);
#endif
  // The unique name has been written into `pattern` itself, which is how the caller learns it.
  return opened(rc, pattern);
}

// A count of 0 means the end of the file, and a count below `size` is no error, so a caller that
// wants all the bytes has to loop.
Result<std::size_t> readSome(int fd, void* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return systemError(errno);
  }
}

// The system may take fewer bytes than asked: when 60 of 100 are written, the caller has to go on
// from byte 60.
Result<std::size_t> writeSome(int fd, const void* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::write(fd, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return systemError(errno);
  }
}

// Not repeated after an interruption, unlike reading and writing: Linux has already let go of the
// number by then, and a second close could hit a file opened since.
Status closeFile(int fd) {
  return done(::close(fd));
}

Status flushFile(int fd) {
  return done(::fsync(fd));
}

Status takeOwnerAndMode(int fd, const FileStatus& of) {
  // Owner first: a change of owner can clear set-id bits that fchmod then restores.
  if (::fchown(fd, of.uid, of.gid) != 0 && errno != EPERM) return systemError(errno);
  // Reached also when the change of owner was refused with EPERM, as it is for an ordinary user
  // giving a file away; the file then keeps its owner and still gets the mode.
  return done(::fchmod(fd, of.mode));
}

// Both paths must lie on one file system, since rename does not move data between two; that is why
// a temporary belongs beside the file it replaces.
Status replaceFile(const fs::path& from, const fs::path& to) {
  return done(::rename(from.c_str(), to.c_str()), to);
}

Status removeFile(const fs::path& file) {
  return done(::unlink(file.c_str()), file);
}

Status writeAccess(const fs::path& file) {
  // AT_EACCESS asks by the effective user and group, the ones an open would be judged by; without
  // it the real ones would be asked.
  return done(::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS), file);
}

Status flushDirectory(const fs::path& directory) {
  Result<UniqueFd> fd =
      opened(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), directory);
  if (!fd) return fd.error();
  if (Status flushed = done(::fsync(fd.value().get()), directory); !flushed) return flushed;
  // Closed by hand because the destructor could not report an error.
  if (Status closed = fd.value().close(); !closed) return closed.error().about(directory);
  return {};
}

Status makeDirectory(const fs::path& directory) {
  return done(::mkdir(directory.c_str(), 0700), directory);
}

Status removeDirectory(const fs::path& directory) {
  return done(::rmdir(directory.c_str()), directory);
}

// With XDG_STATE_HOME set to "state" and HOME to "/home/a", the first is passed over and the
// result is /home/a/.local/state. An empty value is passed over in the same way.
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

// The lock taken by lock() hangs on this open directory, so closing lets it go too. A second call
// does nothing, as the handle is -1 by then.
void OwnDirectory::close() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

// Lets go of a directory held before, even if the new one then fails. The owner is asked of the
// open descriptor, not the path, so the directory checked is the one used afterwards; the handle
// is stored only once every check has passed.
Status OwnDirectory::open(const fs::path& directory) {
  close();
  Result<UniqueFd> fd =
      opened(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), directory);
  if (!fd) return fd.error();
  const Result<FileStatus> st = statusOf(fd.value().get());
  if (!st) return st.error().about(directory);
  if (!st.value().ownedByUser()) return systemError(EPERM, directory);
  path_ = directory;
  handle_ = fd.value().release();
  return {};
}

// The entry is looked up through the handle; `path_` serves only to name it in an error.
Result<UniqueFd> OwnDirectory::openEntry(const std::string& name) const {
  return opened(::openat(static_cast<int>(handle_), name.c_str(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC),
                path_ / name);
}

Result<UniqueFd> OwnDirectory::createEntry(const std::string& name) const {
  return opened(::openat(static_cast<int>(handle_), name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600),
                path_ / name);
}

Result<FileStatus> OwnDirectory::entryStatus(const std::string& name) const {
  struct stat st {};
  if (::fstatat(static_cast<int>(handle_), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return systemError(errno, path_ / name);
  }
  FileStatus out;
  describe(st, out);
  return out;
}

Result<std::vector<std::string>> OwnDirectory::entryNames() const {
  // The qualification is needed: the plain name would find this member and not the function of the
  // namespace.
  Result<std::vector<std::string>> names = data::entryNames(static_cast<int>(handle_));
  if (!names) return names.error().about(path_);
  return names;
}

Status OwnDirectory::renameEntry(const std::string& from, const std::string& to) const {
  const int dir = static_cast<int>(handle_);
  return done(::renameat(dir, from.c_str(), dir, to.c_str()), path_ / to);
}

Status OwnDirectory::removeEntry(const std::string& name) const {
  return done(::unlinkat(static_cast<int>(handle_), name.c_str(), 0), path_ / name);
}

Status OwnDirectory::flush() const {
  return done(::fsync(static_cast<int>(handle_)), path_);
}

// flock locks the directory itself, so no lock file is involved. A wait broken by a signal is
// taken up again; without waiting, a lock held elsewhere comes back as Busy.
Status OwnDirectory::lock(bool wait) const {
  while (::flock(static_cast<int>(handle_), LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK || errno == EAGAIN) return Error{ErrorKind::Busy, path_, {}};
    return systemError(errno, path_);
  }
  return {};
}

}  // namespace data::sys

namespace data {

// The calls relative to an open directory, which the save's commit record and lock use.

Result<UniqueFd> openDirectory(const std::filesystem::path& directory) {
  return sys::opened(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), directory);
}

// Three outcomes: a descriptor for a directory, an empty UniqueFd without an error for something
// else, and an error for the rest, a missing path included.
Result<UniqueFd> openIfDirectory(const std::filesystem::path& path) {
  // O_DIRECTORY refuses anything else before opening it, so no stat is needed first.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) return UniqueFd(fd);
  if (errno == ENOTDIR) return UniqueFd();
  return systemError(errno, path);
}

Result<sys::FileStatus> entryStatus(int dir, const std::string& name, bool followLinks) {
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    return systemError(errno);
  }
  sys::FileStatus out;
  sys::describe(st, out);
  return out;
}

Result<UniqueFd> openEntryForReading(int dir, const std::string& name, bool noFollow) {
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0);
  return sys::opened(::openat(dir, name.c_str(), flags));
}

Status entryWriteAccess(int dir, const std::string& name) {
  return sys::done(::faccessat(dir, name.c_str(), W_OK, AT_EACCESS));
}

// The effective user, so that ownership is judged by the rights the program acts with.
sys::UserId currentUser() {
  return ::geteuid();
}

// `kinds`, when given, is emptied and then filled in step with the names, so one index serves
// both.
Result<std::vector<std::string>> entryNames(int dir, std::vector<ListedAs>* kinds) {
  std::vector<std::string> names;
  if (kinds != nullptr) kinds->clear();
  const auto kept = [&](const char* name, ListedAs kind) {
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
    names.emplace_back(name);
    if (kinds != nullptr) kinds->push_back(kind);
  };
#ifdef VARNEK_LINUX_CALLS
  // Read straight from the descriptor, from its start: no copy of it and no stream around it.
  if (::lseek(dir, 0, SEEK_SET) < 0) return systemError(errno);
  // The records are read in place as dirent64, so the buffer needs that type's alignment.
  alignas(struct dirent64) std::array<char, 16384> buffer;
  for (;;) {
    const ssize_t n = ::getdents64(dir, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return systemError(errno);
    if (n == 0) return names;
    // One call returns several records of differing length: with lengths 24 and 32 they start at 0
    // and 24, and the next at 56.
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const struct dirent64*>(buffer.data() + at);
      // A link, a directory and an entry whose type the file system does not tell all become
      // Unknown.
      kept(e->d_name, e->d_type == DT_REG ? ListedAs::RegularFile : ListedAs::Unknown);
      at += e->d_reclen;
    }
  }
#else
  // closedir closes the descriptor it was given, so it gets a copy and the caller's `dir` stays
  // open.
  const int copy = ::dup(dir);
  if (copy < 0) return systemError(errno);
  DIR* listing = ::fdopendir(copy);
  if (listing == nullptr) {
    const int err = errno;
    ::close(copy);
    return systemError(err);
  }
  ::rewinddir(listing);  // the copy shares its position with `dir`
  // readdir returns null both at the end and on an error; only errno tells them apart, so it has
  // to be zero beforehand.
  errno = 0;
  while (const dirent* e = ::readdir(listing)) kept(e->d_name, ListedAs::Unknown);
  const int err = errno;
  ::closedir(listing);
  if (err != 0) return systemError(err);
  return names;
#endif
}

Status renameEntry(int dir, const std::string& from, const std::string& to) {
  return sys::done(::renameat(dir, from.c_str(), dir, to.c_str()));
}

Status removeEntry(int dir, const std::string& name) {
  return sys::done(::unlinkat(dir, name.c_str(), 0));
}

Result<std::vector<std::uint8_t>> readOwnEntry(int dir, const std::string& name, sys::UserId owner,
                                               std::size_t maxSize) {
  Result<UniqueFd> fd = sys::opened(
      ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return fd.error();
  // The limits go along with the open descriptor, not the name, so they concern the very file
  // opened here.
  return readOwnFile(fd.value().get(), owner, maxSize);
}

Status syncDirectory(int dir) {
  return sys::done(::fsync(dir));
}

Status syncDirectory(const std::filesystem::path& directory) {
  Result<UniqueFd> fd = openDirectory(directory);
  if (!fd) return fd.error();
  if (Status synced = syncDirectory(fd.value().get()); !synced)
    return synced.error().about(directory);
  if (Status closed = fd.value().close(); !closed) return closed.error().about(directory);
  return {};
}

namespace {

// The lock file's permissions: read and write for exactly the classes that may write the
// directory. A reader of the directory cannot open it, so cannot hold a lock on it either.
mode_t lockFileMode(const struct stat& directory) {
  // A directory of mode 0775 has the write bits 0220; shifted by one they give the read bits 0440,
  // together 0660. Mode 0755 gives 0600.
  const mode_t write = directory.st_mode & 0222;
  return write | (write << 1);
}

}  // namespace

namespace {

// Who holds a lock, as the Busy error's detail: "varnek, process 4711".
std::string holderText(long pid) {
  // An unknown holder gives an empty text, and one whose name cannot be read gives only "process
  // 4711".
  if (pid <= 0) return "";
  const std::string name = processName(pid);
  return (name.empty() ? "" : name + ", ") + "process " + std::to_string(pid);
}

}  // namespace

// Tries once and never waits for a holder; the loop repeats only when the lock file vanished or
// changed in between. `dir` is kept but not owned, so it must stay open until release, which
// removes the file through it.
Status DirectoryLock::tryLock(int dir, const std::string& lockName) {
  release();
  struct stat dirStatus {};
  if (::fstat(dir, &dirStatus) != 0) return systemError(errno);
  // Opened for writing because a write lock needs a writable descriptor.
  constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  for (;;) {
    bool created = true;
    // O_EXCL tells whether this call made the file, as only its maker sets owner and mode. Until
    // that is done, 0600 keeps other users out.
    UniqueFd fd(::openat(dir, lockName.c_str(), kFlags | O_CREAT | O_EXCL, 0600));
    if (!fd && errno == EEXIST) {
      created = false;
      fd = UniqueFd(::openat(dir, lockName.c_str(), kFlags));
      if (!fd && errno == ENOENT) continue;  // released meanwhile: make it anew
    }
    if (!fd) return systemError(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return systemError(errno);
    if (!S_ISREG(st.st_mode)) return systemError(EEXIST);
    if (created) {
      // The directory's owner may take it over after a crash, whoever made it; where the
      // owner cannot be given away it stays this user's, which only this user can clear.
      // Each is asked only where the new file does not have it already.
      const bool owned = st.st_uid == dirStatus.st_uid && st.st_gid == dirStatus.st_gid;
      if (!owned && ::fchown(fd.get(), dirStatus.st_uid, dirStatus.st_gid) != 0 && errno != EPERM) {
        const int err = errno;
        ::unlinkat(dir, lockName.c_str(), 0);
        return systemError(err);
      }
      // Set by fchmod because the umask could take bits from a mode given to openat.
      if ((st.st_mode & 07777) != lockFileMode(dirStatus)) {
        ::fchmod(fd.get(), lockFileMode(dirStatus));
      }
    }
    // Start and length stay 0, which covers the whole file, an empty one too.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // Such a lock belongs to the process: closing any other descriptor of the lock file in this
    // program would drop it.
    if (::fcntl(fd.get(), F_SETLK, &lock) != 0) {
      if (errno != EACCES && errno != EAGAIN) return systemError(errno);
      struct flock held {};
      held.l_type = F_WRLCK;
      held.l_whence = SEEK_SET;
      long holder = 0;
      // The holder may have let go since the refusal; then no process is named and the error is
      // still Busy.
      if (::fcntl(fd.get(), F_GETLK, &held) == 0 && held.l_type != F_UNLCK && held.l_pid > 0) {
        holder = held.l_pid;
      }
      return Error{ErrorKind::Busy, {}, holderText(holder)};
    }
    // The holder before may have removed the file as it let go; a lock on the file that has
    // gone keeps nobody out, so it is taken again on the file that stands there now.
    const Result<sys::FileStatus> now = entryStatus(dir, lockName);
    sys::FileStatus held;
    sys::describe(st, held);
    // For example, this program opened file 10, its holder removed it and let go, and another
    // program made file 11 under the name: the lock on 10 is worthless. Going round again closes
    // `fd` and drops that lock.
    if (!now || !sys::sameFile(now.value(), held)) continue;
    dir_ = dir;
    name_ = lockName;
    file_ = std::move(fd);
    return {};
  }
}

// Does nothing when no lock is held, so it may be called repeatedly. After a crash the system
// drops the lock but the file stays, and the next tryLock opens it instead of making it.
void DirectoryLock::release() {
  if (!file_) return;
  // Removed while still held, so that nobody locks it between the removal and the unlock.
  ::unlinkat(dir_, name_.c_str(), 0);
  file_.reset();
  dir_ = -1;
}

// Where /proc is missing or the process has ended, nothing is read and the name stays empty.
std::string processName(long pid) {
  if (pid <= 0) return "";
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace data
