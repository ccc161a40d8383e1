#include "data/posix_file.h"

#include <optional>

namespace data {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    reset();
    fd_ = other.release();
  }
  return *this;
}

void UniqueFd::reset() {
  // Dropped without a word: whoever needs close's error calls close().
  if (fd_ >= 0) static_cast<void>(sys::closeFile(fd_));
  fd_ = -1;
}

Status UniqueFd::close() {
  if (fd_ < 0) return {};
  return sys::closeFile(release());
}

namespace {

template <class Buffer>
Status readAllInto(int fd, std::size_t sizeHint, Buffer& out) {
  // A regular file is read in one call of its known size; files of unknown size (0) grow.
  const bool knownSize = sizeHint > 0;
  out.resize(knownSize ? sizeHint : 4096);
  std::size_t used = 0;
  for (;;) {
    if (used == out.size()) {
      if (knownSize) break;
      out.resize(out.size() * 2);
    }
    const Result<std::size_t> n = sys::readSome(fd, out.data() + used, out.size() - used);
    if (!n) {
      out.clear();
      return n.error();
    }
    if (n.value() == 0) break;
    used += n.value();
  }
  out.resize(used);
  return {};
}

// The descriptor's own status, which must still be a regular file's: the entry may have been
// swapped between the check of its name and the open.
void describeOpened(const UniqueFd& fd, const std::filesystem::path& file,
                    sys::FileStatus& status) {
  Result<sys::FileStatus> st = sys::statusOf(fd.get());
  if (!st) throw ObFileError(st.error().about(file));
  status = st.value();
  if (!status.regular) throw ObFileError(ErrorKind::NotRegular, file);
}

// As openRegularFile, for an entry of an open directory.
UniqueFd openRegularEntry(int dir, const std::string& name, const std::filesystem::path& file,
                          sys::FileStatus& status, const sys::FileStatus* named) {
  std::optional<sys::FileStatus> followed;
  if (named == nullptr) {
    Result<sys::FileStatus> st = entryStatus(dir, name, true);
    if (!st) throw ObFileError(st.error().about(file));
    named = &followed.emplace(st.value());
  }
  if (!named->regular) throw ObFileError(ErrorKind::NotRegular, file);
  // A status of the entry itself holds only while no link has been put in its place.
  const bool noFollow = !followed.has_value();
  Result<UniqueFd> fd = openEntryForReading(dir, name, noFollow);
  if (!fd) throw ObFileError(fd.error().about(file));
  describeOpened(fd.value(), file, status);
  return std::move(fd.value());
}

template <class Buffer>
void readOpened(const UniqueFd& fd, const std::filesystem::path& file, Buffer& bytes,
                const sys::FileStatus& status) {
  const auto size = static_cast<std::size_t>(status.size);
  if (Status read = readAll(fd.get(), size, bytes); !read) {
    throw ObFileError(read.error().about(file));
  }
}

template <class Buffer>
void readRegularInto(const std::filesystem::path& file, Buffer& bytes, sys::FileStatus& status) {
  readOpened(openRegularFile(file, status), file, bytes, status);
}

}  // namespace

Status readAll(int fd, std::size_t sizeHint, std::vector<std::uint8_t>& out) {
  return readAllInto(fd, sizeHint, out);
}

Status readAll(int fd, std::size_t sizeHint, ReadBuffer& out) {
  return readAllInto(fd, sizeHint, out);
}

Status writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const Result<std::size_t> n = sys::writeSome(fd, bytes.data() + done, bytes.size() - done);
    if (!n) return n.error();
    done += n.value();
  }
  return {};
}

const std::filesystem::path& requireRegularFile(const std::filesystem::path& file) {
  if (!sys::statusOf(file).value().regular) throw ObFileError(ErrorKind::NotRegular, file);
  return file;
}

UniqueFd openRegularFile(const std::filesystem::path& file, sys::FileStatus& status) {
  // Opening a FIFO waits for a writer and opening a device can act on it: neither is opened.
  requireRegularFile(file);
  UniqueFd fd = sys::openForReading(file).value();
  describeOpened(fd, file, status);
  return fd;
}

void readRegularEntry(int dir, const std::string& name, const std::filesystem::path& file,
                      RegularFile& into, const sys::FileStatus* named) {
  readOpened(openRegularEntry(dir, name, file, into.status, named), file, into.bytes, into.status);
}

void readRegularEntry(int dir, const std::string& name, const std::filesystem::path& file,
                      ReadBuffer& bytes, bool listedRegular) {
  sys::FileStatus status;
  sys::FileStatus listed;
  listed.regular = true;
  readOpened(openRegularEntry(dir, name, file, status, listedRegular ? &listed : nullptr), file,
             bytes, status);
}

void readRegularFile(const std::filesystem::path& file, RegularFile& into) {
  readRegularInto(file, into.bytes, into.status);
}

void readRegularFile(const std::filesystem::path& file, ReadBuffer& bytes) {
  sys::FileStatus status;
  readRegularInto(file, bytes, status);
}

Result<sys::FileStatus> EntryStatuses::of(const std::string& name) {
  for (const auto& [known, status] : known_) {
    if (known == name) return status;
  }
  return known_.emplace_back(name, entryStatus(dir_, name)).second;
}

bool isSingleFileOf(const sys::FileStatus& st, sys::UserId owner) {
  // A second name could be another user's file, or one the rename would part from it.
  return st.regular && st.links == 1 && st.uid == owner;
}

Result<std::vector<std::uint8_t>> readOwnFile(int fd, sys::UserId owner, std::size_t maxSize) {
  const Result<sys::FileStatus> st = sys::statusOf(fd);
  if (!st) return st.error();
  if (!isSingleFileOf(st.value(), owner)) return Error{ErrorKind::NotOwn, {}, {}};
  const auto size = static_cast<std::size_t>(st.value().size);
  if (size > maxSize) return Error{ErrorKind::NotOwn, {}, {}};
  // One byte more than the size: a file that grew meanwhile shows as too long, not cut.
  std::vector<std::uint8_t> bytes;
  if (Status read = readAll(fd, size + 1, bytes); !read) return read.error();
  if (bytes.size() > maxSize) return Error{ErrorKind::NotOwn, {}, {}};
  return bytes;
}

RegularFile readRegularFile(const std::filesystem::path& file) {
  RegularFile result;
  readRegularFile(file, result);
  return result;
}

}  // namespace data
