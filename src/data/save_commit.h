#pragma once
// Replacing the files of one save as a set. The new bytes go to flushed temporaries beside the
// files; a commit record naming them is flushed before the first rename and removed after the
// last. A save cut off in between is finished by the next open or save from a complete record,
// or, without one, undone by removing its temporaries. A lock on the directories keeps two
// programs from saving there at once.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/posix_file.h"

namespace data {

// The mkostemp pattern of a temporary beside `real`: ".<name>.varnek-XXXXXX".
std::string temporaryPattern(const std::filesystem::path& real);
// Whether `name` is such a temporary (of `of`, when given).
bool isTemporaryName(std::string_view name, std::string_view of = {});

// The record's name in the OB directory.
inline constexpr std::string_view kCommitRecordName = ".varnek-save";

struct Replacement {
  std::filesystem::path temporary;
  std::filesystem::path real;
};

// Creates the record in `directory` and flushes it and the directory entry. Throws ObFileError.
void writeCommitRecord(const std::filesystem::path& directory,
                       std::span<const Replacement> replacements);
// The replacements of a complete record in `directory`; nullopt when it has none, or one that
// was cut off while it was written.
std::optional<std::vector<Replacement>> readCommitRecord(const std::filesystem::path& directory);
// Removes the record and flushes the directory; returns 0 or an errno value.
int removeCommitRecord(const std::filesystem::path& directory);

// Flushes a directory's entries to disk; returns 0 or an errno value.
int syncDirectory(const std::filesystem::path& directory);

// The directories a save of directory/fileName writes into: `directory` (which must be
// canonical) and those its files lie in through symbolic links; sorted, each once.
std::vector<std::filesystem::path> saveDirectories(const std::filesystem::path& directory,
                                                   const std::string& fileName);

// Exclusive locks on directories, taken in their sorted order so that two savers cannot each
// wait for the other. Held while the object lives.
class SaveLock {
 public:
  // Waits about a second for a directory another program is saving in, then throws
  // ObFileError ("is being saved by another program"); throws it too when one cannot be opened.
  explicit SaveLock(std::span<const std::filesystem::path> directories);

 private:
  std::vector<UniqueFd> locked_;
};

// With the lock held: renames what a complete record in `directory` still names and removes
// the record, then removes every temporary left in `directories`. Silent: what cannot be
// renamed is removed, so no temporary stays behind.
void settleInterruptedSave(const std::filesystem::path& directory,
                           std::span<const std::filesystem::path> directories);

// The same for the open dialog, taking the lock itself; silent, and skipped while another
// program saves there.
void finishInterruptedSave(const std::filesystem::path& directory, const std::string& fileName);

}  // namespace data
