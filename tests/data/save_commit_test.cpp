// A save cut off between its renames is finished by the next open or save; one cut off
// before its commit record is complete is undone; other savers are kept out by the lock.

#include "data/save_commit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "data/load.h"
#include "data/save.h"
#include "data/save_image.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;
using testing_support::readDirectory;
using testing_support::TempDir;

using Files = std::map<std::string, Bytes>;

// A sample set with an edited weapon, the files as they are and as a finished save leaves them.
class InterruptedSave : public ::testing::Test {
 protected:
  InterruptedSave() {
    testing_support::writeSampleSet(dir.path());
    tables = data::loadObFile(dir / "OBPZ");
    tables.weapons[9].Accuracy = 3;
    tables.units[2].Cost = 42;
    before = readDirectory(dir.path());
    TempDir reference;
    for (const auto& [name, bytes] : before) testing_support::writeBytes(reference / name, bytes);
    data::Tables copy = tables;
    EXPECT_TRUE(data::saveObFiles(copy, reference.path(), "OBPZ").ok);
    saved = readDirectory(reference.path());
  }

  // Leaves what a save leaves when it is killed after its temporaries (and, with `record`,
  // its commit record) are written and `renamed` of them are in place.
  void cutOff(bool record, std::size_t renamed) {
    std::vector<data::Replacement> written;
    for (const data::SavedFile& f : data::buildSavedFiles(tables, dir.path(), "OBPZ")) {
      const fs::path temporary = dir / ("." + f.real.filename().string() + ".varnek-a1B2c" +
                                        std::to_string(written.size()));
      testing_support::writeBytes(temporary, f.bytes);
      written.push_back({temporary, fs::canonical(f.real)});
    }
    if (record) data::writeCommitRecord(fs::canonical(dir.path()), written);
    for (std::size_t i = 0; i < renamed; ++i) fs::rename(written[i].temporary, written[i].real);
  }

  TempDir dir;
  data::Tables tables;
  Files before;
  Files saved;
};

TEST_F(InterruptedSave, TheNextOpenFinishesACompleteRecord) {
  for (const std::size_t renamed : {0u, 1u, 4u}) {
    SCOPED_TRACE(renamed);
    for (const auto& [name, bytes] : before) testing_support::writeBytes(dir / name, bytes);
    cutOff(true, renamed);
    ASSERT_NE(readDirectory(dir.path()), before);
    data::finishInterruptedSave(dir.path(), "OBBR");
    EXPECT_EQ(readDirectory(dir.path()), saved);
  }
}

TEST_F(InterruptedSave, WithoutACompleteRecordTheTemporariesAreRemoved) {
  // No record at all, and a record cut off while it was written.
  for (const bool torn : {false, true}) {
    SCOPED_TRACE(torn);
    cutOff(torn, 0);
    if (torn) fs::resize_file(dir / ".varnek-save", fs::file_size(dir / ".varnek-save") - 3);
    data::finishInterruptedSave(dir.path(), "OBJA");
    EXPECT_EQ(readDirectory(dir.path()), before);
  }
}

TEST_F(InterruptedSave, TheNextSaveSettlesItFirst) {
  cutOff(false, 0);
  tables.weapons[9].Accuracy = 4;
  const data::SaveResult result = data::saveObFiles(tables, dir.path(), "OBPZ");
  ASSERT_TRUE(result.ok) << result.error;
  Files files = readDirectory(dir.path());
  EXPECT_EQ(files.size(), 5u);
  EXPECT_EQ(data::loadObFile(dir / "OBMA").weapons[9].Accuracy, 4);
}

// The record is read from the directory: it may rename only a temporary of the program over
// the file it was made for.
TEST_F(InterruptedSave, ARecordCannotRenameOverOtherFiles) {
  TempDir elsewhere;
  testing_support::writeBytes(elsewhere / "victim", {1, 2, 3});
  testing_support::writeBytes(elsewhere / ".victim.varnek-aaaaaa", {6, 6, 6});
  testing_support::writeBytes(dir / "notes", {4, 5});
  testing_support::writeBytes(dir / ".evil", {6, 6});
  const fs::path real = fs::canonical(dir.path());
  const std::vector<data::Replacement> hostile{
      {elsewhere / ".victim.varnek-aaaaaa", elsewhere / "victim"},
      {real / ".evil", real / "notes"},
      {real / ".evil", real / "OBPZ"},
      {fs::path(".evil"), fs::path("notes")},
  };
  data::writeCommitRecord(real, hostile);
  data::finishInterruptedSave(dir.path(), "OBPZ");
  EXPECT_EQ(testing_support::readBytes(elsewhere / "victim"), (Bytes{1, 2, 3}));
  EXPECT_EQ(testing_support::readBytes(dir / "notes"), (Bytes{4, 5}));
  EXPECT_EQ(testing_support::readBytes(dir / "OBPZ"), before.at("OBPZ"));
  EXPECT_FALSE(fs::exists(dir / ".varnek-save"));
}

TEST_F(InterruptedSave, AnotherSaverIsKeptOutByTheLock) {
  const int held = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const data::SaveResult busy = data::saveObFiles(tables, dir.path(), "OBPZ");
  EXPECT_FALSE(busy.ok);
  EXPECT_EQ(busy.reason, "is being saved by another program");
  EXPECT_EQ(readDirectory(dir.path()), before);
  ::close(held);
  EXPECT_TRUE(data::saveObFiles(tables, dir.path(), "OBPZ").ok);
  EXPECT_EQ(readDirectory(dir.path()), saved);
}

TEST(TemporaryName, MatchesWhatTheSaveCreatesOnly) {
  EXPECT_TRUE(data::isTemporaryName(".OBPZ.varnek-a1B2c3"));
  EXPECT_TRUE(data::isTemporaryName(".OBPZ.varnek-a1B2c3", "OBPZ"));
  EXPECT_FALSE(data::isTemporaryName(".OBPZ.varnek-a1B2c3", "OBJA"));
  for (const char* other : {".varnek-save", "OBPZ.varnek-a1B2c3", "..varnek-a1B2c3",
                            ".OBPZ.varnek-a1B2c", ".OBPZ.varnek-a1B2c!", ".OBPZ.varnik-a1B2c3"}) {
    EXPECT_FALSE(data::isTemporaryName(other)) << other;
  }
}

}  // namespace
