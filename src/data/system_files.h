#pragma once
// The file system calls below the load, the save, its commit record and lock, and the recovery
// copy: one interface, with a POSIX side (system_files_posix.cpp) and a Windows side
// (system_files_windows.cpp). Names are UTF-8 inside the program; the Windows side hands them
// to the system as UTF-16. Files are C runtime descriptors on both sides (binary on Windows).
// Every call returns 0 or an errno value; reason() turns one into the system's words.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace data::sys {

std::string reason(int err);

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
  // Whether the file belongs to the user this program runs as (the owner's SID on Windows).
  bool ownedByUser = false;
  UserId uid = 0;
  // POSIX only: carried over to a file that replaces this one.
  std::uint32_t gid = 0;
};

inline bool sameFile(const FileStatus& a, const FileStatus& b) {
  return a.device == b.device && a.fileId == b.fileId;
}

// followLinks false: a symbolic link is described itself.
int statusOf(const std::filesystem::path& file, FileStatus& out, bool followLinks = true);
int statusOf(int fd, FileStatus& out);

// Opens for reading without ever waiting (no FIFO writer, no terminal taken over).
// noFollow: a symbolic link in the last place is refused.
int openForReading(const std::filesystem::path& file, int& fd, bool noFollow = false);
// Creates a new file for writing, with the mode bits less the umask (private to the user by
// default); refused when anything has the name, a link included.
int createNew(const std::filesystem::path& file, int& fd, unsigned mode = 0600);
// Creates a new file from a name ending in "XXXXXX", which is replaced by a unique tail.
int createUnique(std::string& pattern, int& fd);

// Reads or writes some bytes; the count, or -1 with errno set.
long readSome(int fd, void* buffer, std::size_t size);
long writeSome(int fd, const void* buffer, std::size_t size);
// Closes; 0 or the error the close reports.
int closeFile(int fd);
// Flushes the file's data to the disk.
int flushFile(int fd);
// Gives a new file the owner (where allowed) and permission bits of the one it replaces.
int takeOwnerAndMode(int fd, const FileStatus& of);

// Replaces `to` by `from` in one step, on the disk before it returns where the system says
// so (a directory flush does it on POSIX).
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
int removeFile(const std::filesystem::path& file);
// 0 when this program may write the file (by its own rights, not only the mode bits), else
// why not.
int writeAccess(const std::filesystem::path& file);

// Flushes a directory's entries to the disk (nothing to do where a replace is written through).
int flushDirectory(const std::filesystem::path& directory);
// A directory private to the user.
int makeDirectory(const std::filesystem::path& directory);
int removeDirectory(const std::filesystem::path& directory);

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

  // EPERM when the directory is another user's.
  int open(const std::filesystem::path& directory);
  explicit operator bool() const { return handle_ >= 0; }
  void close();

  int openEntry(const std::string& name, int& fd) const;
  int createEntry(const std::string& name, int& fd) const;
  int entryStatus(const std::string& name, FileStatus& out) const;
  // The names of its entries; empty when it cannot be listed.
  std::vector<std::string> entryNames() const;
  int renameEntry(const std::string& from, const std::string& to) const;
  int removeEntry(const std::string& name) const;
  int flush() const;
  // Takes the directory's exclusive lock, held until close: waits for it, or tries once
  // (EWOULDBLOCK while another program holds it).
  int lock(bool wait = true) const;

 private:
  std::filesystem::path path_;
  long long handle_ = -1;
  mutable long long lock_ = -1;  // the Windows side's lock, apart from the directory's handle
};

}  // namespace data::sys
