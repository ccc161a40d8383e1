#pragma once
// Writing only the fields that changed into each file of a set, so that an import or a merge
// leaves every other byte of every file as it was, even where the five weapon sections differ.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "changes.h"
#include "data/save.h"
#include "data/save_image.h"
#include "data/tables.h"

namespace ob {

// One file's share of the writes: the changed fields of its sections with the value it held.
struct FileWrites {
  std::string name;                  // the entry, as the set names it
  std::vector<FieldChange> changes;  // `before` as this file held it
};

struct SetWrites {
  std::vector<data::ObFileImage> images;  // each file's new bytes (changed files only)
  data::ObFingerprints expected;          // what the files held when they were read
  std::vector<FileWrites> perFile;        // what each of the five got, in set order
  bool weaponSectionsDiffer = false;      // the five did not hold one weapon section
  std::string error;                      // a value that does not fit its byte
};

// The new bytes of each file in `files` (as data::readSavedFiles gave them, the loaded file
// among them): the fields in `changes` (between `loaded` and `edited`) written with the values
// of `toSave` (`edited` with the loaded file's own bytes kept, see keepingFileBytes), units and
// formations into the loaded file and weapons into each of the five. A HEAT byte of 0 whose AP
// value changes is written too, so that its value stays what it was.
SetWrites fieldWrites(const std::vector<FieldChange>& changes, const data::Tables& loaded,
                      const data::Tables& toSave, const std::vector<data::SavedFile>& files);

}  // namespace ob
