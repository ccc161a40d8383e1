#pragma once
// Replacing the files of one save as a set. The new bytes go to flushed temporaries beside the
// files; a commit record naming them is flushed before the first rename and removed after the
// last. A save cut off in between is finished by the next open or save from a complete record,
// or, without one, undone by removing its temporaries. A lock on the directories keeps two
// programs from saving there at once.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ob_names.h"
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

// The most a record can need: the loaded file and the five, each two paths of PATH_MAX and an
// identity, and the directory it was written in. A larger one is no record of this program's
// and is not read.
inline constexpr std::size_t kMaxCommitRecordSize = 6 * (2 * 4096 + 48) + (4096 + 8) + 64;

// Creates the record in `directory` and flushes it and the directory entry. Throws ObFileError.
void writeCommitRecord(const std::filesystem::path& directory,
                       std::span<const Replacement> replacements);
// The replacements of a complete record in `directory`. Fails when it has none (NotFound), one
// that was cut off while it was written (Malformed), or one this program cannot have written
// (NotOwn: another user's, a second name of a file, larger than any record). A file the save
// made in its own directory is named in `directory`, where the set may have been moved since.
Result<std::vector<Replacement>> readCommitRecord(const std::filesystem::path& directory);

// For a reader, which must neither settle a save cut off in `directory` (that writes) nor read
// the set half replaced: true where a complete record there still names a temporary that is
// there; ForeignSave where one it names is another file than the save made (a copy of the set),
// which no settling finishes. False where there is no such record or none is left.
Result<bool> cutOffSaveLeft(const std::filesystem::path& directory);

// The directories a save of directory/fileName writes into: `directory` (which must be
// canonical) and those its files lie in through symbolic links; sorted, each once.
std::vector<std::filesystem::path> saveDirectories(const std::filesystem::path& directory,
                                                   const std::string& fileName);
// Whether saveDirectories of the directory `listing` lists holds more than that directory: a
// saved entry is a symbolic link into another one. `looks` are the statuses of its entries.
bool leadsElsewhere(const ObListing& listing, const std::string& fileName, EntryStatuses& looks);

// Exclusive locks on directories, taken in their sorted order so that two savers cannot each
// wait for the other, through a lock file that only writers of the directory can open (see
// DirectoryLock). Held while the object lives, with each directory open, so that everything
// done under the lock is done in the directory that was locked.
class SaveLock {
 public:
  // Waits about a second for a directory another program is saving in, then throws
  // ObFileError ("is being saved by another program", naming it where it can be known);
  // throws it too when one cannot be opened or locked.
  explicit SaveLock(std::span<const std::filesystem::path> directories);

  // The locked directory's descriptor; -1 for a directory that is not locked here.
  int directoryFd(const std::filesystem::path& directory) const;
  std::span<const std::filesystem::path> directories() const { return directories_; }

 private:
  struct Held {
    UniqueFd directory;
    DirectoryLock lock;  // released before the directory is closed
  };
  std::vector<std::filesystem::path> directories_;
  std::vector<Held> held_;
};

// Renames the committed temporary `temporary` over `real` in the locked directory that holds
// them both; the error names `real`.
Status renameCommitted(const SaveLock& lock, const Replacement& r);
// Removes the record (none there is no failure).
Status removeCommitRecord(const SaveLock& lock, const std::filesystem::path& directory);
// Flushes every locked directory; the error names the first that failed.
Status syncDirectories(const SaveLock& lock);

// With the lock held: finishes what a complete record in `directory` still names and removes
// the record, then removes every temporary left beside the files. Only what this program can
// have written is touched: the record and temporaries must be this user's own files with one
// name, and a temporary goes only over the file it was made for, one of the five, the loaded
// file or another OB file of `directory` (followed to its real directory, where that is locked).
// Anything else is left as it is. Silent: a temporary that cannot be renamed is removed. The one
// refusal: where a temporary the record names is another file than the save made (the set was
// copied since), nothing is touched and ObFileError (ForeignSave) is thrown.
void settleInterruptedSave(const SaveLock& lock, const std::filesystem::path& directory,
                           const std::string& fileName);
// The same with the directory's listing taken through its locked descriptor (nullptr where it
// could not be listed), and the statuses of its entries where the caller keeps them for its
// own checks after; true when the settling changed an entry there, so that neither the listing
// nor the statuses may hold any longer.
bool settleInterruptedSave(const SaveLock& lock, const std::filesystem::path& directory,
                           const ObListing* listing, const std::string& fileName,
                           EntryStatuses* looks = nullptr);

// Whether a save can write its record in `directory`; InTheWay when something the settling
// could not remove stands under its name. Throws nothing.
Status recordInTheWay(const SaveLock& lock, const std::filesystem::path& directory);

// The same settling for the open dialog, taking the lock itself; skipped while another program
// saves there (which settles it itself) or where the directory has gone, and that is returned,
// as is the settling's refusal (ForeignSave).
Status finishInterruptedSave(const std::filesystem::path& directory, const std::string& fileName);

}  // namespace data
