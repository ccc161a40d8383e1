#pragma once
// Writing the tables back: units and formations into the loaded file, weapons into all five.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/error.h"
#include "data/fingerprint.h"
#include "data/result.h"
#include "data/tables.h"

namespace data {

// What a save did: its Status (a failure's kind decides what the user is told), and what it
// learnt of the files on the way.
struct SaveResult {
  Status status;
  // With a Changed failure (its detail names the file that no longer holds what `expected`
  // says; nothing was written then): what the files hold now.
  ObFingerprints onDisk;
  ObFingerprints written;  // once the new files are committed: what they hold
  explicit operator bool() const { return static_cast<bool>(status); }
  const Error& failure() const { return status.error(); }

  static SaveResult failedWith(Error e) {
    SaveResult r;
    r.status = std::move(e);
    return r;
  }
  static SaveResult succeeded() { return {}; }
};

// One file as the save would write it: the directory entry it stands under and its new bytes.
struct ObFileImage {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// The loaded file is directory/fileName (matched in any case, as are the five names).
// First finishes or undoes a save that was cut off there (see save_commit.h), under a lock
// that keeps other savers out. Everything is checked before any file is touched; when
// `expected` is given, a file whose content differs from it stops the save (Changed).
// Each file is rewritten whole through a temporary in its real directory; the set is
// committed by a record before the first rename, so it is replaced as a whole or not at all.
// On success the scaled armour of the six slots holds what a reload would give. On failure
// no file and no record has changed, except when a rename fails after the commit (see error).
SaveResult saveObFiles(Tables& tables, const std::filesystem::path& directory,
                       const std::string& fileName, const ObFingerprints* expected = nullptr);

// Writes the given bytes into files of the save of directory/fileName, each image named by
// one of the save's names (fileName or one of the five), by the same rules and with the same
// result as saveObFiles: the files are read and checked first, and those whose bytes change
// are replaced as one set. For tools that change chosen bytes of a set (an import that
// writes only what changed, a merge).
SaveResult saveObFileImages(const std::filesystem::path& directory, const std::string& fileName,
                            const std::vector<ObFileImage>& images,
                            const ObFingerprints* expected = nullptr);

// The new bytes of every file the save would write (the loaded file first, then those of the
// five that are other files), built in memory from the files as they are now; writes nothing
// and, unlike the save, does not ask that the files may be replaced.
Result<std::vector<ObFileImage>> buildObFileImages(const Tables& tables,
                                                   const std::filesystem::path& directory,
                                                   const std::string& fileName);

}  // namespace data
