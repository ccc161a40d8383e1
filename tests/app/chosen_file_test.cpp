/*
 * Checks the hand-over between choosing a file and loading it. loadChosenFile() reads the file
 * that the session names into session.tables, and takeChosenFile() then tells whether those tables
 * can serve as the load of the file named now. It says yes once; a second take, another file name
 * or a failed load gives false.
 */
#include "app/chosen_file.h"

#include <gtest/gtest.h>

#include "app/read_error.h"
#include "data/layout.h"
#include "data/load.h"
#include "forms/file_system.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/shell_fixture.h"

namespace {

class ChosenFileTest : public testing_support::ShellTest {
 protected:
  void SetUp() override {
    testing_support::writeSampleSet(dir.path());
    session.ObDirectory = forms::textFromPath(dir.path()) + "/";
    session.ObFileName = "OBPZ";
  }
};

TEST_F(ChosenFileTest, LoadsTheFileOnceForTheNextLoadOfThatFile) {
  ASSERT_TRUE(app::loadChosenFile(session));
  EXPECT_TRUE(session.tables == data::loadObFile(dir / "OBPZ"));
  EXPECT_TRUE(app::takeChosenFile(session));
  EXPECT_EQ(session.diskFingerprints,
            data::readObFingerprints(session.obDirectoryPath(), session.ObFileName));
  EXPECT_FALSE(app::takeChosenFile(session)) << "handed over twice";

  // Tables handed over for one file are not taken for another.
  ASSERT_TRUE(app::loadChosenFile(session));
  session.ObFileName = "OBJA";
  EXPECT_FALSE(app::takeChosenFile(session));
}

TEST_F(ChosenFileTest, RefusesWhatTheLoadWouldRefuseAndHandsNothingOver) {
  // This good load is left untaken, so the false further down shows that a failed load also
  // withdraws an earlier hand-over.
  ASSERT_TRUE(app::loadChosenFile(session));
  const data::Tables loaded = session.tables;
  testing_support::Bytes bytes = testing_support::readBytes(dir / "OBPZ");
  // One byte less than the full size is already enough to be refused.
  bytes.resize(data::kObFileSize - 1);
  testing_support::writeBytes(dir / "OBPZ", bytes);
  const auto shortFile = app::loadChosenFile(session);
  ASSERT_FALSE(shortFile);
  EXPECT_EQ(app::readErrorMessage(shortFile.error()), "OBPZ is too short to be an OB file.");
  EXPECT_FALSE(app::takeChosenFile(session));
  // The refused file left the tables of the good load as they were.
  EXPECT_TRUE(session.tables == loaded);

  session.ObFileName = "OBXX";
  const auto missing = app::loadChosenFile(session);
  ASSERT_FALSE(missing);
  EXPECT_EQ(app::readErrorMessage(missing.error()),
            "OBXX cannot be read: No such file or directory.");
  EXPECT_FALSE(app::takeChosenFile(session));
}

}  // namespace
