#include "file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "data/layout.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/posix_file.h"

namespace ob {

std::optional<std::vector<std::uint8_t>> readFileIfThere(const std::filesystem::path& file) {
  // Not blocking, so that a FIFO in the way is refused instead of waited on.
  data::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) {
    if (errno == ENOENT) return std::nullopt;
    throw data::ObFileError(file, std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw data::ObFileError(file, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw data::ObFileError(file, "is a directory");
  if (!S_ISREG(st.st_mode)) throw data::ObFileError(file, "is not a regular file");
  std::vector<std::uint8_t> bytes;
  const auto size = static_cast<std::size_t>(st.st_size);
  // A size of 0 reads to the end, for files that grow while they are read.
  if (const int err = data::readAll(fd.get(), size, bytes)) {
    throw data::ObFileError(file, std::strerror(err));
  }
  return bytes;
}

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& file) {
  auto bytes = readFileIfThere(file);
  if (!bytes) throw data::ObFileError(file, std::strerror(ENOENT));
  return std::move(*bytes);
}

std::vector<std::uint8_t> readObBytes(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes = readFileBytes(file);
  if (bytes.size() < data::kObFileSize) {
    throw data::ObFileError(file, data::tooShortReason(bytes.size()));
  }
  return bytes;
}

}  // namespace ob
