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

// What the file system of `directory` can do: tell names apart by case; make symbolic links
// (Windows needs a privilege for them, Wine has none).
bool namesDifferInCase(const std::filesystem::path& directory);
bool makesSymbolicLinks(const std::filesystem::path& directory);

// File name -> bytes of every regular file in a directory (not recursive), less the save's
// lock file, which holds nothing.
std::map<std::string, Bytes> readDirectory(const std::filesystem::path& directory);

}  // namespace testing_support
