#pragma once
// The file system calls below the load, the save, its commit record and lock, and the recovery
// copy: one interface, with a POSIX side (system_files_posix.cpp), a Windows side
// (system_files_windows.cpp) and what both share (system_files.cpp). Names are UTF-8 inside the
// program; the Windows side hands them to the system as UTF-16. Files are C runtime descriptors on
// both sides (binary on Windows). A call that can fail gives back a Result (result.h): its error
// names the path it was given and says why in the system's words; a call on a descriptor leaves the
// path to its caller.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "data/result.h"

namespace data {

// A file descriptor owned by one object.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset();
  // Closes now and reports close's own error, which a write may surface late.
  Status close();

 private:
  int fd_ = -1;
};

}  // namespace data

namespace data::sys {

// Who owns a file: the user id on POSIX; on Windows 1 for this program's user, 0 for others.
using UserId = std::uint32_t;

// What the save and the recovery copy need to know of a file.
struct FileStatus {
  bool regular = false;
  bool directory = false;
  bool link = false;  // a symbolic link itself (only when not followed)
  std::uint64_t size = 0;
  // Together they tell one file from another (device and inode; volume and file index).
  std::uint64_t device = 0;
  std::uint64_t fileId = 0;
  std::uint64_t links = 1;
  // The permission bits: on Windows 0666, or 0444 for a read-only file.
  unsigned mode = 0;
  UserId uid = 0;
  // Whether the file belongs to the user this program runs as (the owner's SID on Windows):
  // asked only where it matters, which spares asking the system who that is for every file.
  bool ownedByUser() const;
  // POSIX only: carried over to a file that replaces this one.
  std::uint32_t gid = 0;
};

inline bool sameFile(const FileStatus& a, const FileStatus& b) {
  return a.device == b.device && a.fileId == b.fileId;
}

// followLinks false: a symbolic link is described itself.
Result<FileStatus> statusOf(const std::filesystem::path& file, bool followLinks = true);
Result<FileStatus> statusOf(int fd);

// Opens for reading without ever waiting (no FIFO writer, no terminal taken over).
// noFollow: a symbolic link in the last place is refused.
Result<UniqueFd> openForReading(const std::filesystem::path& file, bool noFollow = false);
// Creates a new file for writing, with the mode bits less the umask (private to the user by
// default); refused (Exists) when anything has the name, a link included.
Result<UniqueFd> createNew(const std::filesystem::path& file, unsigned mode = 0600);
// Creates a new file from a name ending in "XXXXXX", which is replaced by a unique tail.
Result<UniqueFd> createUnique(std::string& pattern);

// Reads or writes some bytes (at least one unless at the end of the file); the count. An
// interrupted call is made again.
Result<std::size_t> readSome(int fd, void* buffer, std::size_t size);
Result<std::size_t> writeSome(int fd, const void* buffer, std::size_t size);
// Closes, with the error the close reports.
Status closeFile(int fd);
// Flushes the file's data to the disk.
Status flushFile(int fd);
// Gives a new file the owner (where allowed) and permission bits of the one it replaces.
Status takeOwnerAndMode(int fd, const FileStatus& of);

// Replaces `to` by `from` in one step, on the disk before it returns where the system says
// so (a directory flush does it on POSIX). The error names `to`.
Status replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
Status removeFile(const std::filesystem::path& file);
// Whether this program may write the file (by its own rights, not only the mode bits).
Status writeAccess(const std::filesystem::path& file);

// Flushes a directory's entries to the disk (nothing to do where a replace is written through).
Status flushDirectory(const std::filesystem::path& directory);
// A directory private to the user.
Status makeDirectory(const std::filesystem::path& directory);
Status removeDirectory(const std::filesystem::path& directory);

// Where the user's programs keep their state: $XDG_STATE_HOME, else $HOME/.local/state;
// %LOCALAPPDATA% on Windows. Empty when that is no absolute path.
std::filesystem::path userStateRoot();
// The local time of `when`.
std::tm localTime(std::time_t when);

// The lock file of a directory's save lock. POSIX takes it away as the lock is let go;
// Windows keeps it, hidden and empty (an open file cannot be removed there without racing the
// next locker).
inline constexpr const char* kLockFileName = ".varnek-lock";

// A directory of the user's own, opened once and not through a link: the recovery copy's
// place. Its entries are named plainly and are never followed as links.
class OwnDirectory {
 public:
  OwnDirectory() = default;
  OwnDirectory(OwnDirectory&& other) noexcept;
  OwnDirectory& operator=(OwnDirectory&& other) noexcept;
  OwnDirectory(const OwnDirectory&) = delete;
  OwnDirectory& operator=(const OwnDirectory&) = delete;
  ~OwnDirectory();

  // Denied when the directory is another user's.
  Status open(const std::filesystem::path& directory);
  explicit operator bool() const { return handle_ >= 0; }
  void close();

  Result<UniqueFd> openEntry(const std::string& name) const;
  Result<UniqueFd> createEntry(const std::string& name) const;
  Result<FileStatus> entryStatus(const std::string& name) const;
  // The names of its entries.
  Result<std::vector<std::string>> entryNames() const;
  Status renameEntry(const std::string& from, const std::string& to) const;
  Status removeEntry(const std::string& name) const;
  Status flush() const;
  // Takes the directory's exclusive lock, held until close: waits for it, or tries once
  // (Busy while another program holds it).
  Status lock(bool wait = true) const;

 private:
  std::filesystem::path path_;
  long long handle_ = -1;
  mutable long long lock_ = -1;  // the Windows side's lock, apart from the directory's handle
};

}  // namespace data::sys
