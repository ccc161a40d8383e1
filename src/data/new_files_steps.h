#pragma once
// The platform's steps of creating new files whole (new_files.h), which new_files.cpp puts
// together the same way on every system: new_files_posix.cpp and new_files_windows.cpp.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/result.h"

namespace data::new_files {

// A flushed file of `bytes` under a fresh temporary name beside directory/name, with the mode
// a new file gets.
Result<std::filesystem::path> writeTemporary(const std::filesystem::path& directory,
                                             const std::string& name,
                                             const std::vector<std::uint8_t>& bytes);
// An empty directory under a fresh temporary name beside `directory`, with the mode a new
// directory gets.
Result<std::filesystem::path> makeTemporaryDirectory(const std::filesystem::path& directory);
// Puts the temporary file under `target`, which must not be there: fails (Exists) where
// anything has that name, and never replaces it. The temporary's own name is gone after.
Status placeFile(const std::filesystem::path& temporary, const std::filesystem::path& target);
// The same for a directory.
Status placeDirectory(const std::filesystem::path& temporary, const std::filesystem::path& target);

}  // namespace data::new_files
