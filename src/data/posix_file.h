#pragma once
// A file descriptor owned by one object, and whole-buffer reads and writes on it.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace data {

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
  // Closes now and reports close's own error (0 on success), which a write may surface late.
  int close();

 private:
  int fd_ = -1;
};

// Reads sizeHint bytes (fewer at end of file), or to end of file when sizeHint is 0;
// returns 0 or an errno value.
int readAll(int fd, std::size_t sizeHint, std::vector<std::uint8_t>& out);
// Writes every byte; returns 0 or an errno value.
int writeAll(int fd, std::span<const std::uint8_t> bytes);

// A regular file read whole, with its status as it was opened.
struct RegularFile {
  std::vector<std::uint8_t> bytes;
  struct stat status {};
};

// Reads `file` (following symbolic links) without ever waiting for another program: anything
// but a regular file (a FIFO, a device, a directory) is refused before it is opened and again,
// against a swap in between, on the open descriptor. Throws ObFileError with the path and
// either "is not a regular file" or the system's reason.
RegularFile readRegularFile(const std::filesystem::path& file);
// The same into `into`, whose buffer is reused: a file no longer than the last one read into
// it needs no new memory and no clearing.
void readRegularFile(const std::filesystem::path& file, RegularFile& into);
// The same check without opening the file; returns the file's path.
const std::filesystem::path& requireRegularFile(const std::filesystem::path& file);

}  // namespace data
