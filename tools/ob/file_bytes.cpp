#include "file_bytes.h"

#include "data/layout.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/posix_file.h"

namespace ob {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> readFileIfThere(const fs::path& file) {
  // Only a missing entry counts as not there; a dangling link is refused by the read.
  std::error_code ec;
  if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return std::nullopt;
  return data::readRegularFile(file).bytes;
}

std::vector<std::uint8_t> readFileBytes(const fs::path& file) {
  return data::readRegularFile(file).bytes;
}

std::vector<std::uint8_t> readObBytes(const fs::path& file) {
  std::vector<std::uint8_t> bytes = readFileBytes(file);
  if (bytes.size() < data::kObFileSize) {
    throw data::ObFileError(file, data::tooShortReason(bytes.size()));
  }
  return bytes;
}

}  // namespace ob
