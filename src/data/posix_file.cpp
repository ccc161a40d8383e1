#include "data/posix_file.h"

#include <cerrno>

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
  if (fd_ >= 0) sys::closeFile(fd_);
  fd_ = -1;
}

int UniqueFd::close() {
  if (fd_ < 0) return 0;
  return sys::closeFile(release());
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
    const long n = sys::readSome(fd, out.data() + used, out.size() - used);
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
    const long n = sys::writeSome(fd, bytes.data() + done, bytes.size() - done);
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
  sys::FileStatus st;
  if (const int err = sys::statusOf(file, st)) throw ObFileError(file, sys::reason(err));
  if (!st.regular) throw ObFileError(ErrorKind::NotRegular, file);
  return file;
}

UniqueFd openRegularFile(const std::filesystem::path& file, sys::FileStatus& status) {
  // Opening a FIFO waits for a writer and opening a device can act on it: neither is opened.
  requireRegularFile(file);
  int opened = -1;
  if (const int err = sys::openForReading(file, opened)) throw ObFileError(file, sys::reason(err));
  UniqueFd fd(opened);
  if (const int err = sys::statusOf(fd.get(), status)) throw ObFileError(file, sys::reason(err));
  if (!status.regular) throw ObFileError(ErrorKind::NotRegular, file);
  return fd;
}

void readRegularFile(const std::filesystem::path& file, RegularFile& into) {
  const UniqueFd fd = openRegularFile(file, into.status);
  const auto size = static_cast<std::size_t>(into.status.size);
  if (const int err = readAll(fd.get(), size, into.bytes))
    throw ObFileError(file, sys::reason(err));
}

bool isSingleFileOf(const sys::FileStatus& st, sys::UserId owner) {
  // A second name could be another user's file, or one the rename would part from it.
  return st.regular && st.links == 1 && st.uid == owner;
}

RegularFile readRegularFile(const std::filesystem::path& file) {
  RegularFile result;
  readRegularFile(file, result);
  return result;
}

}  // namespace data
