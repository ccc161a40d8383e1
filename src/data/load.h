#pragma once
// Reading an OB file into the three tables.

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/decode.h"
#include "data/ob_names.h"
#include "data/tables.h"

namespace data {

// Reads the whole file once and decodes it. Throws ObFileError (with the path and the OS
// reason, or "is too short to be an OB file ...") when it cannot be opened or read, or holds
// fewer than kObFileSize bytes.
Tables loadObFile(const std::filesystem::path& file);

// Why a file of `size` bytes is refused, phrased to follow its path in an ObFileError.
std::string tooShortReason(std::uintmax_t size);

}  // namespace data
