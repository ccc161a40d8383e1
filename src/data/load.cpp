/*
 * Reads a whole OB file and checks its size before decoding, so that the decoder gets at least
 * kObFileSize bytes; a longer file is accepted.
 */
#include "data/load.h"

#include <vector>

#include "data/layout.h"
#include "data/posix_file.h"

namespace data {

Tables loadObFile(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = readRegularFile(file).bytes;
  if (bytes.size() < kObFileSize) throw ObFileError(tooShort(file, bytes.size()));
  return decodeObFile(bytes);
}

void ObLoader::load(const std::filesystem::path& file, Tables& into) {
  readRegularFile(file, file_);
  // Checked before decoding, so a short file leaves `into` alone, though file_ already holds its
  // bytes.
  if (file_.bytes.size() < kObFileSize) throw ObFileError(tooShort(file, file_.bytes.size()));
  decodeObFile(file_.bytes, into);
}

Error tooShort(const std::filesystem::path& file, std::uintmax_t size) {
  return {ErrorKind::TooShort, file,
          std::to_string(size) + " bytes, at least " + std::to_string(kObFileSize) + " needed"};
}

}  // namespace data
