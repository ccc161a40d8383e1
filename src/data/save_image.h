#pragma once
// The new bytes of every file a save writes, built in memory from the tables and each file's
// current bytes. Nothing is written here.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/error.h"
#include "data/fingerprint.h"
#include "data/ob_names.h"
#include "data/posix_file.h"
#include "data/system_files.h"
#include "data/tables.h"

namespace data {

// One real file of a save.
struct SavedFile {
  std::string entry;                // the directory entry it was first found under
  std::vector<std::string> names;   // the save's names that reach it (see ObFingerprints)
  std::filesystem::path real;       // the file itself, symbolic links resolved
  sys::FileStatus status;           // as it was read
  Fingerprint onDisk;               // of the bytes it holds now
  std::vector<std::uint8_t> bytes;  // what the save writes into it
  bool units = false;
  bool weapons = false;
};

// The entries a save of directory/fileName writes, by the save's names: the loaded file first
// (the entry of its own spelling, else matched in any case), then the five OB names. A name
// with no entry, or with two, is left out.
std::vector<std::pair<std::string, std::filesystem::path>> findSavedEntries(
    const std::filesystem::path& directory, const std::string& fileName);
// The same in a listing taken already, each entry as it is spelt there.
std::vector<std::pair<std::string, std::string>> savedEntryNames(const ObListing& listing,
                                                                 const std::string& fileName);

// Reads the loaded file and the five OB files and patches into each its sections: units and
// formations into the loaded file, weapons into the five. A name and a symbolic link to it are
// one file. For writing, the files must be replaceable, and two of the five names for one
// file, or a hard link between two names, are refused (renaming a new file into place would
// part them). Throws ObFileError for a file that cannot be used, and for a value that does not
// fit its byte (TooLarge).
// Reads the files a save writes under `names` (each fileName, which receives the units, or one
// of the five OB names, which receive the weapons), with the checks buildSavedFiles makes;
// each file's bytes are its current ones. Without `fingerprinted` their onDisk is left empty,
// for a save that compares with no fingerprints.
std::vector<SavedFile> readSavedFiles(const std::filesystem::path& directory,
                                      const std::string& fileName,
                                      const std::vector<std::string>& names, bool forWriting = true,
                                      bool fingerprinted = true);
// The same in the directory listed as `listing` (the save's, under its lock) whose entries'
// statuses `looks` keeps (see EntryStatuses).
std::vector<SavedFile> readSavedFiles(EntryStatuses& looks, const ObListing& listing,
                                      const std::string& fileName,
                                      const std::vector<std::string>& names, bool forWriting,
                                      bool fingerprinted);

std::vector<SavedFile> buildSavedFiles(const Tables& tables, const std::filesystem::path& directory,
                                       const std::string& fileName, bool forWriting = true);
std::vector<SavedFile> buildSavedFiles(const Tables& tables, EntryStatuses& looks,
                                       const ObListing& listing, const std::string& fileName);

// The real path of an entry of a directory whose own path is real already (canonical): the
// entry itself unless it is a symbolic link, so that only a link costs the walk of a path.
// The error names the entry.
Result<std::filesystem::path> realEntryPath(const std::filesystem::path& entry);

}  // namespace data
