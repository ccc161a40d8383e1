#pragma once
// Reading an OB file into the three tables.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "data/decode.h"
#include "data/ob_names.h"
#include "data/posix_file.h"
#include "data/tables.h"

namespace data {

// Reads the whole file once and decodes it. Throws ObFileError (with the path and the OS
// reason, or "is too short to be an OB file ...") when it cannot be opened or read, or holds
// fewer than kObFileSize bytes.
Tables loadObFile(const std::filesystem::path& file);

// Loads one OB file after another into tables in use, keeping its read buffer from load to
// load, so that a load neither allocates nor clears memory it is about to fill.
class ObLoader {
 public:
  // As loadObFile, into `into`, every field of which is overwritten; when the file is refused
  // (ObFileError) `into` is left as it was.
  void load(const std::filesystem::path& file, Tables& into);
  // The bytes of the file last loaded, so that what else wants them need not read it again.
  std::span<const std::uint8_t> bytes() const { return file_.bytes; }

 private:
  RegularFile file_;
};

// The error for a file of `size` bytes, too short to be an OB file.
Error tooShort(const std::filesystem::path& file, std::uintmax_t size);

}  // namespace data
