#include "app/chosen_file.h"

#include <gtest/gtest.h>

#include "app/read_error.h"
#include "data/layout.h"
#include "data/load.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/shell_fixture.h"

namespace {

class ChosenFileTest : public testing_support::ShellTest {
 protected:
  void SetUp() override {
    testing_support::writeSampleSet(dir.path());
    state.ObDirectory = dir.path().string() + "/";
    state.ObFileName = "OBPZ";
  }
};

TEST_F(ChosenFileTest, LoadsTheFileOnceForTheNextLoadOfThatFile) {
  ASSERT_FALSE(app::loadChosenFile(state).has_value());
  EXPECT_TRUE(state.tables == data::loadObFile(dir / "OBPZ"));
  EXPECT_TRUE(app::takeChosenFile(state));
  EXPECT_EQ(state.diskFingerprints, data::readObFingerprints(state.ObDirectory, state.ObFileName));
  EXPECT_FALSE(app::takeChosenFile(state)) << "handed over twice";

  // Tables handed over for one file are not taken for another.
  ASSERT_FALSE(app::loadChosenFile(state).has_value());
  state.ObFileName = "OBJA";
  EXPECT_FALSE(app::takeChosenFile(state));
}

TEST_F(ChosenFileTest, RefusesWhatTheLoadWouldRefuseAndHandsNothingOver) {
  ASSERT_FALSE(app::loadChosenFile(state).has_value());
  const data::Tables loaded = state.tables;
  testing_support::Bytes bytes = testing_support::readBytes(dir / "OBPZ");
  bytes.resize(data::kObFileSize - 1);
  testing_support::writeBytes(dir / "OBPZ", bytes);
  const auto shortFile = app::loadChosenFile(state);
  ASSERT_TRUE(shortFile.has_value());
  EXPECT_EQ(app::readErrorMessage(*shortFile), "OBPZ is too short to be an OB file.");
  EXPECT_FALSE(app::takeChosenFile(state));
  EXPECT_TRUE(state.tables == loaded);

  state.ObFileName = "OBXX";
  const auto missing = app::loadChosenFile(state);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(app::readErrorMessage(*missing), "OBXX cannot be read: No such file or directory.");
  EXPECT_FALSE(app::takeChosenFile(state));
}

}  // namespace
