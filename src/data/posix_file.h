#pragma once
// A file descriptor owned by one object, and whole-buffer reads and writes on it.

#include <cstdint>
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

}  // namespace data
