#pragma once
// Whole-buffer reads and writes on a file descriptor, and the calls relative to an open
// directory, over the platform's file calls (system_files.h).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/system_files.h"

namespace data {

// An allocator whose containers leave new elements of a trivial type uninitialised: a buffer
// that a read is about to fill needs no clearing first.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() noexcept = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>& /*other*/) noexcept {}

  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// File bytes read into memory that was not cleared first; it holds exactly the bytes read.
using ReadBuffer = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

// Reads sizeHint bytes (fewer at end of file), or to end of file when sizeHint is 0, into
// `out`, whose memory is reused; `out` is empty after a failure.
Status readAll(int fd, std::size_t sizeHint, std::vector<std::uint8_t>& out);
Status readAll(int fd, std::size_t sizeHint, ReadBuffer& out);
// Writes every byte.
Status writeAll(int fd, std::span<const std::uint8_t> bytes);

// A regular file read whole, with its status as it was opened.
struct RegularFile {
  std::vector<std::uint8_t> bytes;
  sys::FileStatus status;
};

// Opens `file` (following symbolic links) for reading, with the checks readRegularFile makes,
// and its status on the open descriptor; for reading a file too large to hold in memory.
UniqueFd openRegularFile(const std::filesystem::path& file, sys::FileStatus& status);

// Reads `file` (following symbolic links) without ever waiting for another program: anything
// but a regular file (a FIFO, a device, a directory) is refused before it is opened and again,
// against a swap in between, on the open descriptor. Throws ObFileError with the path and
// either "is not a regular file" or the system's reason.
RegularFile readRegularFile(const std::filesystem::path& file);
// The same into `into`, whose buffer is reused: a file no longer than the last one read into
// it needs no new memory and no clearing.
void readRegularFile(const std::filesystem::path& file, RegularFile& into);
// The same checks and read into a buffer that is not cleared before the read, for a reader
// that needs only the bytes.
void readRegularFile(const std::filesystem::path& file, ReadBuffer& bytes);
// The same check without opening the file; returns the file's path.
const std::filesystem::path& requireRegularFile(const std::filesystem::path& file);

// readRegularFile of the entry `name` of the open directory `dir`, which spares walking the
// whole path twice; `file` is its path, which the errors name. `named`, when given, is the
// entry's own status (a link not followed) taken just before: it stands for the check before
// the open, and the entry is then opened only where it is still no symbolic link.
void readRegularEntry(int dir, const std::string& name, const std::filesystem::path& file,
                      RegularFile& into, const sys::FileStatus* named = nullptr);
// `listedRegular`: a listing taken just before says the entry itself is a regular file; that
// stands for the check before the open, as `named` does above.
void readRegularEntry(int dir, const std::string& name, const std::filesystem::path& file,
                      ReadBuffer& bytes, bool listedRegular = false);

// A directory opened as the base of the calls below, so that what is checked in it and what
// is changed there are one directory, however its path is changed meanwhile. The errors of the
// calls on it below name no path: their caller knows the directory's.
Result<UniqueFd> openDirectory(const std::filesystem::path& directory);
// The same for a path that may name a directory or not: an empty descriptor when it names
// something else (nothing is opened then, not even a FIFO or a device); the error when the
// path cannot be looked at. The error names the path.
Result<UniqueFd> openIfDirectory(const std::filesystem::path& path);
// The status of the entry `name` of the directory `dir` itself (a link is not followed unless
// followLinks).
Result<sys::FileStatus> entryStatus(int dir, const std::string& name, bool followLinks = false);
// The statuses of entries of the open directory `dir` (links not followed), each asked of the
// system once. For a directory under the save's lock, where no save of this program changes an
// entry until the settling says it did, one look at each name serves every check of it, the
// check before its open included (the open refuses a link put there since).
class EntryStatuses {
 public:
  explicit EntryStatuses(int dir) : dir_(dir) {}
  int dir() const { return dir_; }
  Result<sys::FileStatus> of(const std::string& name);

 private:
  int dir_;
  std::vector<std::pair<std::string, Result<sys::FileStatus>>> known_;
};
// Opens the entry `name` of `dir` for reading as sys::openForReading opens a path: without
// ever waiting; noFollow refuses a symbolic link.
Result<UniqueFd> openEntryForReading(int dir, const std::string& name, bool noFollow);
// Whether this program may write the entry `name` of `dir` (by its own rights).
Status entryWriteAccess(int dir, const std::string& name);
// Whether an entry is a file as this program leaves its own: regular, one name only, owned by
// `owner`.
bool isSingleFileOf(const sys::FileStatus& st, sys::UserId owner);
// The user files are created and checked for.
sys::UserId currentUser();
// What a listing tells of an entry without a look at it: a regular file (the entry itself, no
// link), or nothing (the system does not say, or it is something else).
enum class ListedAs : std::uint8_t { Unknown, RegularFile };
// The names of the entries of `dir` ("." and ".." left out); `kinds`, when given, gets what the
// listing tells of each, in the same order.
Result<std::vector<std::string>> entryNames(int dir, std::vector<ListedAs>* kinds = nullptr);
// Renames and removes entries of `dir`.
Status renameEntry(int dir, const std::string& from, const std::string& to);
Status removeEntry(int dir, const std::string& name);
// Reads the regular file `name` of `dir` whole when it is `owner`'s, has one name and is no
// larger than maxSize, without reading a byte of anything else; NotOwn for any other file.
Result<std::vector<std::uint8_t>> readOwnEntry(int dir, const std::string& name, sys::UserId owner,
                                               std::size_t maxSize);
// The same checks and read on a file already open.
Result<std::vector<std::uint8_t>> readOwnFile(int fd, sys::UserId owner, std::size_t maxSize);
// Flushes a directory's entries to disk.
Status syncDirectory(int dir);
Status syncDirectory(const std::filesystem::path& directory);

// An exclusive lock on a directory for writing in it, held through a lock file in it whose
// permissions are the directory's write permissions: only a program that may change the
// directory can open it, so nobody else can hold the lock. The file goes when the lock is
// released. The lock is a record lock of the process (another process's lock is named).
class DirectoryLock {
 public:
  DirectoryLock() = default;
  DirectoryLock(DirectoryLock&& other) noexcept = default;
  DirectoryLock& operator=(DirectoryLock&& other) noexcept;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock() { release(); }

  // Tries once. Busy when another process holds it, with that process's name and id as the
  // detail where they can be known.
  Status tryLock(int dir, const std::string& lockName);
  void release();

 private:
  int dir_ = -1;
  std::string name_;
  UniqueFd file_;
};

// The name of a running process ("varnek"), or empty where it cannot be known.
std::string processName(long pid);

}  // namespace data
