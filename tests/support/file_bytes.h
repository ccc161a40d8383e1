#pragma once
// Whole-file reads and writes for tests.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// Throws std::runtime_error when the file cannot be read or written.
Bytes readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const Bytes& bytes);

// Takes away every write bit (a read-only file on Windows), or gives the owner's back.
void setReadOnly(const std::filesystem::path& file, bool readOnly = true);

// File name -> bytes of every regular file in a directory (not recursive).
std::map<std::string, Bytes> readDirectory(const std::filesystem::path& directory);

}  // namespace testing_support
