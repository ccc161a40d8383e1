/*
 * Checks the texts shown when a file cannot be read or saved. readErrorMessage() and
 * saveErrorMessage() choose the wording by the error's kind and fill in the file name, the path or
 * the detail; pathForMessage() shortens a path that is too long for a message. The tests compare
 * whole texts, so a change of wording has to be made here as well.
 */
#include "app/read_error.h"

#include <gtest/gtest.h>

#include "forms/file_system.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

TEST(ReadErrorMessage, NamesTheFileAndTheReason) {
  using K = data::ErrorKind;
  // The byte counts of TooShort stay out of the message, NotFound brings its own words because its
  // detail is empty, and System passes its detail on as it came.
  struct Case {
    data::Error error;
    std::string message;
  } cases[] = {
      {{K::TooShort, "/data/ob/OBPZ", "12 bytes, at least 38500 needed"},
       "OBPZ is too short to be an OB file."},
      {{K::System, "/data/ob/OBPZ", "Permission denied"},
       "OBPZ cannot be read: Permission denied."},
      {{K::NotFound, "/data/ob/obus", ""}, "obus cannot be read: No such file or directory."},
      // A system's reason that reads like a finding is still the system's.
      {{K::System, "/data/ob/OBJA", "is busy"}, "OBJA cannot be read: is busy."},
      {{K::Ambiguous, "/data/ob/OBPZ", "OBPZ, obpz"},
       "OBPZ cannot be read: more than one entry matches this name (OBPZ, obpz)."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::readErrorMessage(data::ObFileError(c.error)), c.message) << c.error.reason();
  }
}

TEST(SaveErrorMessage, NamesTheFileOfAFindingAndThePathOfASystemRefusal) {
  using K = data::ErrorKind;
  // Paths are UTF-8 text, shown with the system's separator.
  const auto failure = [](K kind, const std::string& path, std::string detail) {
    return data::Error{kind, forms::pathFromText(path), std::move(detail)};
  };
  const auto shown = [](std::string path) { return forms::shownPath(std::move(path)); };
  // Findings about a file give its name without the directory; SameFile takes the name of the
  // other file from the detail.
  EXPECT_EQ(app::saveErrorMessage(failure(K::NotRegular, "/data/ob/OBJA", "")),
            "OBJA is not a regular file.");
  EXPECT_EQ(app::saveErrorMessage(failure(K::SameFile, "/data/ob/OBMA", "OBJA")),
            "OBMA is the same file as OBJA.");
  EXPECT_EQ(app::saveErrorMessage(failure(K::NoTemporary, "/data/ob", "Disk full")),
            shown("/data/ob") + ": cannot create a temporary file: Disk full");
  // This error has no path, so the message says that nothing was saved and goes on with the
  // detail.
  EXPECT_EQ(app::saveErrorMessage(failure(K::TooLarge, "", "unit 3: Cost is 300")),
            "nothing was saved: unit 3: Cost is 300");
  // Only the last part of the path is shown, here that of the directory, while a failed temporary
  // file shows the path in full.
  EXPECT_EQ(app::saveErrorMessage(failure(K::Busy, "/data/ob", "varnek, process 12")),
            "ob is being saved by another program: varnek, process 12.");
  // A path is the system's UTF-8; the box shows code page 437 ('?' for what that lacks).
  EXPECT_EQ(app::saveErrorMessage(failure(K::NoTemporary, "/data/J\u00fcrgen \u20ac", "Disk full")),
            shown("/data/J\x81rgen ?") + ": cannot create a temporary file: Disk full");
  // The directory is left out, so its letter does not show; the one in the file name becomes byte
  // 0x84 of code page 437.
  EXPECT_EQ(app::readErrorMessage(
                data::Error{K::TooShort, forms::pathFromText("/data/\u00c4/OB\u00e4"), "1"}),
            "OB\x84 is too short to be an OB file.");
}

// The long path keeps 60 characters: 19 from its start ("/home/" and 13 letters), the three dots,
// and 38 from its end (27 letters and "/games/OBPZ"). The end gets the larger share, and with it
// the file name survives. A path of exactly 60 is left alone.
TEST(PathForMessage, ShortensALongPathInTheMiddle) {
  const std::string longDir = "/home/" + std::string(300, 'd') + "/games/";
  struct Case {
    const char* what;
    std::string path, shown;
  } cases[] = {
      {"short", "/data/ob/OBPZ", "/data/ob/OBPZ"},
      {"at the limit", std::string(60, 'p'), std::string(60, 'p')},
      {"long", longDir + "OBPZ",
       "/home/" + std::string(13, 'd') + "..." + std::string(27, 'd') + "/games/OBPZ"},
  };
  for (const Case& c : cases) {
    const std::string shown = app::pathForMessage(c.path);
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_LE(shown.size(), app::kMessagePathLimit) << c.what;
  }
  // Two-byte characters are kept whole on both sides of the gap.
  std::string utf8;
  // The text is 100 bytes long, and a plain cut after 19 bytes would fall inside the tenth
  // character.
  for (int i = 0; i < 50; ++i) utf8 += "\xc3\xa9";  // é
  const std::string shown = app::pathForMessage(utf8);
  EXPECT_LE(shown.size(), app::kMessagePathLimit);
  const std::size_t gap = shown.find("...");
  ASSERT_NE(gap, std::string::npos);
  // The position of the gap is also the byte length of the part before it; with two bytes to a
  // character, an odd length would mean a split one.
  EXPECT_EQ(gap % 2, 0u);
  EXPECT_EQ((shown.size() - gap - 3) % 2, 0u);
  // The part after the dots has to begin with a lead byte, not with the 0xa9 that follows it.
  // Without the cast, a signed char would give a negative number here and never equal 0xc3.
  EXPECT_EQ(static_cast<unsigned char>(shown[gap + 3]), 0xc3);
}

}  // namespace
