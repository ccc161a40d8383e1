/*
 * Drives app::SaveObFile against a sample set on disk and checks both the bytes it leaves and the
 * message box it raises. The fixture loads the set's OBPZ into the session's tables; each test
 * then edits the tables or obstructs the save, and reads back the files or the recorded screens.
 * Where a save is meant to fail, the Enter that answers the box is queued before the call, since
 * the box comes up inside it.
 */
#include "app/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/layout.h"
#include "data/load.h"
#include "forms/file_system.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/shell_fixture.h"

namespace {

using testing_support::ShellTest;
namespace fs = std::filesystem;

class SaveObFileTest : public ShellTest {
 protected:
  void SetUp() override {
    testing_support::writeSampleSet(dir.path());
    session.ObDirectory = forms::textFromPath(dir.path()) + "/";
    session.ObFileName = "OBPZ";
    session.tables = data::loadObFile(dir / "OBPZ");
  }
};

TEST_F(SaveObFileTest, WritesTheEditedTables) {
  session.tables.units[3].Cost = 77;
  session.tables.weapons[5].Accuracy = 9;
  EXPECT_TRUE(app::SaveObFile(session));
  // The cost lands in OBPZ but the accuracy in OBJA, so one save has to write more than the file
  // named in the session.
  EXPECT_EQ(testing_support::readBytes(dir / "OBPZ")[data::offset::cost(3)], 77);
  EXPECT_EQ(testing_support::readBytes(dir / "OBJA")[data::offset::accuracy(5)], 9);
  EXPECT_TRUE(screens.empty());  // no message
}

TEST_F(SaveObFileTest, ReportsAFailureAndWritesNothing) {
  // Only OBBR loses its write permission while the edit below belongs to OBPZ, so a save that
  // wrote file by file could change OBPZ before it failed.
  fs::permissions(dir / "OBBR", fs::perms::owner_read | fs::perms::group_read);
  const auto before = testing_support::readDirectory(dir.path());
  session.tables.units[3].Cost = 77;
  then({forms::key::Enter});
  EXPECT_FALSE(app::SaveObFile(session));
  EXPECT_TRUE(screenShowed("FILE WRITE ERROR!"));
  EXPECT_TRUE(screenShowed("is read-only"));
  EXPECT_EQ(testing_support::readDirectory(dir.path()), before);
  // An empty list means the queued Enter was consumed.
  EXPECT_TRUE(steps.empty());
}

// A directory under the commit record's name: the box says what is in the way and how to clear
// it, and the edit stays in the tables for the save after that.
TEST_F(SaveObFileTest, SaysWhatIsInTheWayOfTheRecordAndKeepsTheEdit) {
  fs::create_directory(dir / ".varnek-save");
  session.tables.units[3].Cost = 77;
  then({forms::key::Enter});
  EXPECT_FALSE(app::SaveObFile(session));
  EXPECT_TRUE(screenShowed(".varnek-save is a directory in the way of the save")) << screens.at(0);
  EXPECT_TRUE(screenShowed("remove or rename")) << screens.at(0);
  EXPECT_EQ(session.tables.units[3].Cost, 77);
  // No new edit is made before the second save: the 77 still in the tables is what reaches the
  // file.
  fs::remove(dir / ".varnek-save");
  EXPECT_TRUE(app::SaveObFile(session));
  EXPECT_EQ(testing_support::readBytes(dir / "OBPZ")[data::offset::cost(3)], 77);
}

// The reason comes after the path; however long the path, the box shows it.
TEST_F(SaveObFileTest, AVeryLongPathLeavesTheReasonInView) {
  fs::path deep = dir.path();
#ifdef _WIN32
  const int levels = 4, length = 40;  // a Windows path stops at 260 characters
#else
  // 14 names of 240 characters give over 3,360 characters of path, with each name below the usual
  // limit of 255 bytes.
  const int levels = 14, length = 240;
#endif
  for (int i = 0; i < levels; ++i) deep /= std::string(length, static_cast<char>('a' + i));
  fs::create_directories(deep);
  testing_support::writeSampleSet(deep);
  session.ObDirectory = forms::textFromPath(deep) + "/";
  session.tables = data::loadObFile(deep / "OBPZ");
  // Renamed only after loading, so the tables are good and the save fails because its path no
  // longer exists.
  fs::rename(deep, deep.parent_path() / "gone");
  then({forms::key::Enter});
  EXPECT_FALSE(app::SaveObFile(session));
  EXPECT_TRUE(screenShowed("FILE WRITE ERROR!"));
  EXPECT_TRUE(screenShowed("No such")) << screens.at(0);
  EXPECT_TRUE(screenShowed("file or directory"));
}

}  // namespace
