#include "data/posix_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

namespace {
constexpr const char* kNotRegular = "is not a regular file";
}  // namespace

const std::filesystem::path& requireRegularFile(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) throw ObFileError(file, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw ObFileError(file, kNotRegular);
  return file;
}

void readRegularFile(const std::filesystem::path& file, RegularFile& into) {
  // Opening a FIFO waits for a writer and opening a device can act on it: neither is opened.
  requireRegularFile(file);
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) throw ObFileError(file, std::strerror(errno));
  if (::fstat(fd.get(), &into.status) != 0) throw ObFileError(file, std::strerror(errno));
  if (!S_ISREG(into.status.st_mode)) throw ObFileError(file, kNotRegular);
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

}  // namespace data
