#pragma once
// A sample set with unsaved changes: what the recovery copy is written from.

#include <filesystem>
#include <vector>

#include "data/fingerprint.h"
#include "data/save.h"
#include "data/tables.h"

namespace testing_support {

// The sample set written into `ob` (made here), its OBPZ loaded and changed: unit 7 costs 201
// and weapon 3 has range 17. `images` are what a save of the changed tables writes, `loaded`
// is the fingerprint of OBPZ as it was read.
struct ChangedSet {
  explicit ChangedSet(std::filesystem::path directory);

  std::filesystem::path ob;
  data::Tables tables;
  std::vector<data::ObFileImage> images;
  data::Fingerprint loaded{};
};

}  // namespace testing_support
