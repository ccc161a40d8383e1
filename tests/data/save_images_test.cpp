// The save's files built in memory: the same bytes a save writes, and nothing written.

#include <gtest/gtest.h>

#include <map>

#include "data/load.h"
#include "data/save.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::readDirectory;
using testing_support::TempDir;

// Keyed by file name so the result compares directly with what readDirectory returns. Two images
// of one name would collapse into a single entry here; the size check of 5 in the first test
// counts the list before that can happen.
std::map<std::string, Bytes> byName(const std::vector<data::ObFileImage>& images) {
  std::map<std::string, Bytes> out;
  for (const data::ObFileImage& image : images) out[image.name] = image.bytes;
  return out;
}

TEST(SaveImages, AreTheBytesTheSaveWritesAndWriteNothing) {
  TempDir dir;
  testing_support::writeSampleSet(dir.path());
  data::Tables tables = data::loadObFile(dir / "OBJA");
  // One edit in the units and one in the weapons, so the images carry changes from both kinds of
  // section.
  tables.units[7].Cost = 201;
  tables.weapons[3].Range = 17;
  const auto before = readDirectory(dir.path());

  std::vector<data::ObFileImage> images;
  auto built = data::buildObFileImages(tables, dir.path(), "OBJA");
  ASSERT_TRUE(built) << built.error().text();
  if (built) images = std::move(built).value();
  ASSERT_EQ(images.size(), 5u);
  EXPECT_EQ(images.front().name, "OBJA");
  // Has to come before saveObFiles, which writes into the same directory and would make this
  // comparison meaningless.
  EXPECT_EQ(readDirectory(dir.path()), before);

  ASSERT_TRUE(data::saveObFiles(tables, dir.path(), "OBJA"));
  EXPECT_EQ(byName(images), readDirectory(dir.path()));
}

TEST(SaveImages, AreBuiltForFilesTheSaveMayNotReplace) {
  TempDir dir;
  testing_support::writeSampleSet(dir.path());
  data::Tables tables = data::loadObFile(dir / "OBPZ");
  testing_support::setReadOnly(dir / "OBMA");
  // The refusal is shown first, so the build below runs on the very state that a save rejects.
  EXPECT_FALSE(data::saveObFiles(tables, dir.path(), "OBPZ"));

  std::vector<data::ObFileImage> images;
  auto built = data::buildObFileImages(tables, dir.path(), "OBPZ");
  EXPECT_TRUE(built) << built.error().text();
  if (built) images = std::move(built).value();
  EXPECT_EQ(byName(images).count("OBMA"), 1u);
}

}  // namespace
