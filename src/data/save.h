#pragma once
// Writing the tables back: units and formations into the loaded file, weapons into all five.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/tables.h"

namespace data {

struct SaveResult {
  bool ok = false;
  std::string error;  // what failed and where; empty on success
  explicit operator bool() const { return ok; }
};

// The loaded file is directory/fileName (matched in any case, as are the five names).
// Everything is checked before any file is touched; each file is rewritten whole through a
// temporary in its real directory and renamed into place, all temporaries before the first
// rename. On success the scaled armour of the six slots holds what a reload would give.
// On failure no file and no record has changed (except the rare failed rename, see error).
SaveResult saveObFiles(Tables& tables, const std::filesystem::path& directory,
                       const std::string& fileName);

// One file as the save would write it: the directory entry it stands under and its new bytes.
struct ObFileImage {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// The new bytes of every file the save would write (the loaded file first, then those of the
// five that are other files), built in memory from the files as they are now; writes nothing
// and, unlike the save, does not ask that the files may be replaced.
SaveResult buildObFileImages(const Tables& tables, const std::filesystem::path& directory,
                             const std::string& fileName, std::vector<ObFileImage>& images);

}  // namespace data
