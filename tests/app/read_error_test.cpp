#include "app/read_error.h"

#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

TEST(ReadErrorMessage, NamesTheFileAndTheReason) {
  struct Case {
    std::string path, reason, message;
  } cases[] = {
      {"/data/ob/OBPZ", "is too short to be an OB file (12 bytes, at least 38500 needed)",
       "OBPZ is too short to be an OB file."},
      {"/data/ob/OBPZ", "Permission denied", "OBPZ cannot be read: Permission denied."},
      {"/data/ob/obus", "No such file or directory",
       "obus cannot be read: No such file or directory."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::readErrorMessage(data::ObFileError(c.path, c.reason)), c.message) << c.reason;
  }
}

TEST(CheckObFile, RefusesWhatTheLoadWouldRefuse) {
  testing_support::TempDir dir;
  testing_support::writeSampleSet(dir.path());
  EXPECT_FALSE(app::checkObFile(dir / "OBPZ").has_value());

  testing_support::Bytes bytes = testing_support::readBytes(dir / "OBPZ");
  bytes.resize(38499);
  testing_support::writeBytes(dir / "OBPZ", bytes);
  auto shortFile = app::checkObFile(dir / "OBPZ");
  ASSERT_TRUE(shortFile.has_value());
  EXPECT_EQ(app::readErrorMessage(*shortFile), "OBPZ is too short to be an OB file.");

  auto missing = app::checkObFile(dir / "OBXX");
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(app::readErrorMessage(*missing), "OBXX cannot be read: No such file or directory.");
}

}  // namespace
