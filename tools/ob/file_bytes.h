#pragma once
// Whole-file reads for the tools, with the errors the data layer raises.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/posix_file.h"

namespace ob {

// The bytes of a regular file. Throws data::ObFileError ("<path>: <reason>").
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& file);

// As readFileBytes, but nullopt when the file does not exist.
std::optional<std::vector<std::uint8_t>> readFileIfThere(const std::filesystem::path& file);

// The bytes of an OB file: also refused when shorter than an OB file.
std::vector<std::uint8_t> readObBytes(const std::filesystem::path& file);
// The same into memory not cleared before the read, for a reader that only looks at the bytes.
data::ReadBuffer readObBuffer(const std::filesystem::path& file);
// The five OB files of a set directory, in name order (each found in any case), read as
// readObBuffer reads them through the directory opened once; `entries`, when given, gets the
// path of each as it is spelt there.
std::vector<data::ReadBuffer> readObSet(const std::filesystem::path& directory,
                                        std::vector<std::filesystem::path>* entries = nullptr);
// The same through `dir`, the directory opened already (it stays the caller's).
std::vector<data::ReadBuffer> readObSet(const std::filesystem::path& directory, int dir,
                                        std::vector<std::filesystem::path>* entries = nullptr);

// Before a writer reads the set it will write: a save cut off there is finished, as the editor's
// open does, so that the writer starts from the set as that save left it. Only where a commit
// record is there: finishing takes the save's lock. Where it cannot be finished now (another
// program is saving there), the read that follows says so.
void finishCutOffSave(const std::filesystem::path& directory, const std::string& fileName);

// The operands of diff and merge are all OB files or all set directories. When some are
// directories and others not, the line that says so ("A is a directory and B is not; give two
// OB files or two set directories"); nullopt when they agree.
std::optional<std::string> mixedOperands(std::span<const std::filesystem::path> paths);

}  // namespace ob
