#include "data/load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "data/layout.h"
#include "data/posix_file.h"

namespace data {

namespace {

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& file) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) throw ObFileError(file, std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw ObFileError(file, std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  const int err =
      readAll(fd.get(), static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0), bytes);
  if (err != 0) throw ObFileError(file, std::strerror(err));
  return bytes;
}

}  // namespace

Tables loadObFile(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = readWholeFile(file);
  if (bytes.size() < kObFileSize) throw ObFileError(file, tooShortReason(bytes.size()));
  return decodeObFile(bytes);
}

std::string tooShortReason(std::uintmax_t size) {
  return "is too short to be an OB file (" + std::to_string(size) + " bytes, at least " +
         std::to_string(kObFileSize) + " needed)";
}

}  // namespace data
