/*
 * Builds a changed sample set in one constructor, where each step needs what the earlier ones
 * made.
 */
#include "support/changed_set.h"

#include <gtest/gtest.h>

#include "data/load.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"

namespace testing_support {

ChangedSet::ChangedSet(std::filesystem::path directory) : ob(std::move(directory)) {
  std::filesystem::create_directory(ob);
  writeSampleSet(ob);
  tables = data::loadObFile(ob / "OBPZ");
  tables.units[7].Cost = 201;
  tables.weapons[3].Range = 17;
  auto built = data::buildObFileImages(tables, ob, "OBPZ");
  EXPECT_TRUE(built) << built.error().text();
  // On failure the constructor goes on with images empty, as EXPECT_TRUE does not stop it.
  if (built) images = std::move(built).value();
  loaded = data::fingerprintOf(readBytes(ob / "OBPZ"));
}

}  // namespace testing_support
