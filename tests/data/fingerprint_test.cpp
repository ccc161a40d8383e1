#include "data/fingerprint.h"

#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

TEST(Fingerprints, TheLoadedFileIsTakenFromTheBytesLoaded) {
  testing_support::TempDir dir;
  testing_support::writeSampleSet(dir.path());
  const auto onDisk = data::readObFingerprints(dir.path(), "OBPZ");
  ASSERT_EQ(onDisk.size(), 5u);

  // Bytes that differ from the file show that it was not read again for its fingerprint.
  testing_support::Bytes loaded = testing_support::readBytes(dir.path() / "OBPZ");
  loaded[100] ^= 0xFF;
  const auto found = data::readObFingerprints(dir.path(), "OBPZ", loaded);
  EXPECT_EQ(found.at("OBPZ"), data::fingerprintOf(loaded));
  for (const auto& [name, fingerprint] : found) {
    if (name != "OBPZ") {
      EXPECT_EQ(fingerprint, onDisk.at(name)) << name;
    }
  }
}

}  // namespace
