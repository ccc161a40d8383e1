// The platform's file calls report a refusal as an Error of the kind the callers act on, with
// the path they were given and the system's own words.
#include "data/system_files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "data/ob_names.h"
#include "data/posix_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(SystemFiles, ARefusalHasTheKindThePathAndTheSystemsWords) {
  TempDir dir;
  testing_support::writeBytes(dir / "there", {1, 2, 3});
  struct Case {
    const char* what;
    data::Status status;
    data::ErrorKind kind;
    fs::path path;
    int errnoValue;
  };
  const Case cases[] = {
      {"status of a missing file", data::Status(data::sys::statusOf(dir / "missing").error()),
       data::ErrorKind::NotFound, dir / "missing", ENOENT},
      {"removing a missing file", data::sys::removeFile(dir / "missing"), data::ErrorKind::NotFound,
       dir / "missing", ENOENT},
      {"creating over a file", data::Status(data::sys::createNew(dir / "there").error()),
       data::ErrorKind::Exists, dir / "there", EEXIST},
      {"a directory made twice", data::sys::makeDirectory(dir.path()), data::ErrorKind::Exists,
       dir.path(), EEXIST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.status);
    EXPECT_EQ(c.status.error().kind, c.kind);
    EXPECT_EQ(c.status.error().path, c.path);
    EXPECT_EQ(c.status.error().reason(), std::strerror(c.errnoValue));
  }
}

TEST(SystemFiles, AValueAskedOfAFailedResultThrowsItsError) {
  TempDir dir;
  const data::Result<data::sys::FileStatus> missing = data::sys::statusOf(dir / "missing");
  try {
    static_cast<void>(missing.value());
    FAIL() << "no error thrown";
  } catch (const data::ObFileError& e) {
    EXPECT_EQ(e.kind(), data::ErrorKind::NotFound);
    EXPECT_EQ(e.path(), dir / "missing");
  }
  testing_support::writeBytes(dir / "there", {1, 2, 3});
  const data::Result<data::sys::FileStatus> there = data::sys::statusOf(dir / "there");
  ASSERT_TRUE(there) << there.error().text();
  EXPECT_TRUE(there.value().regular);
  EXPECT_EQ(there.value().size, 3u);
}

// Only a file this program can have written is read from an open directory: its own user's,
// with one name and no larger than asked.
TEST(SystemFiles, AnEntryLargerThanAskedIsNotOwn) {
  TempDir dir;
  testing_support::writeBytes(dir / "entry", {1, 2, 3, 4});
  const data::Result<data::UniqueFd> opened = data::openDirectory(dir.path());
  ASSERT_TRUE(opened) << opened.error().text();
  const int fd = opened.value().get();
  const auto owner = data::currentUser();
  const auto whole = data::readOwnEntry(fd, "entry", owner, 4);
  ASSERT_TRUE(whole) << whole.error().text();
  EXPECT_EQ(whole.value(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(data::readOwnEntry(fd, "entry", owner, 3).error().kind, data::ErrorKind::NotOwn);
  EXPECT_EQ(data::readOwnEntry(fd, "missing", owner, 3).error().kind, data::ErrorKind::NotFound);
}

// A buffer that is not cleared before a read holds exactly the file's bytes, whichever file it
// held before: none left over from a longer one, none short of a longer one.
TEST(SystemFiles, AReadIntoAnUnclearedBufferHoldsExactlyTheFile) {
  TempDir dir;
  data::ReadBuffer buffer;
  for (const std::size_t size : {5000u, 3u, 0u, 9000u}) {
    testing_support::Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + size);
    testing_support::writeBytes(dir / "file", bytes);
    data::readRegularFile(dir / "file", buffer);
    EXPECT_EQ(testing_support::Bytes(buffer.begin(), buffer.end()), bytes) << size << " bytes";
  }
  EXPECT_THROW(data::readRegularFile(dir / "missing", buffer), data::ObFileError);
}

// An entry read through its open directory has the checks of a read by path; a status of the
// entry itself taken before stands for the look before the open, and holds only while the
// entry is still no symbolic link.
TEST(SystemFiles, AnEntryIsReadThroughItsDirectoryWithTheChecksOfAPath) {
  TempDir dir;
  testing_support::writeBytes(dir / "file", {4, 5, 6});
  fs::create_directory(dir / "sub");
  const data::Result<data::UniqueFd> opened = data::openDirectory(dir.path());
  ASSERT_TRUE(opened) << opened.error().text();
  const int fd = opened.value().get();
  data::RegularFile read;
  data::readRegularEntry(fd, "file", dir / "file", read);
  EXPECT_EQ(read.bytes, (std::vector<std::uint8_t>{4, 5, 6}));
  EXPECT_TRUE(read.status.regular);
  // The kind of the refusal; nullopt when the entry was read.
  const auto refusal = [&](const std::string& name, const data::sys::FileStatus* named) {
    try {
      data::readRegularEntry(fd, name, dir / name, read, named);
    } catch (const data::ObFileError& e) {
      EXPECT_EQ(e.path(), dir / name);
      return std::optional(e.kind());
    }
    return std::optional<data::ErrorKind>();
  };
  EXPECT_EQ(refusal("missing", nullptr), data::ErrorKind::NotFound);
  EXPECT_EQ(refusal("sub", nullptr), data::ErrorKind::NotRegular);
#ifndef _WIN32
  testing_support::writeBytes(dir / "other", {7});
  fs::create_symlink("other", dir / "link");
  EXPECT_EQ(refusal("link", nullptr), std::nullopt);
  EXPECT_EQ(read.bytes, (std::vector<std::uint8_t>{7}));
  // The file was looked at, then a link was put in its place.
  const data::sys::FileStatus named = data::entryStatus(fd, "file").value();
  EXPECT_EQ(refusal("file", &named), std::nullopt);
  fs::rename(dir / "link", dir / "file");
  EXPECT_NE(refusal("file", &named), std::nullopt);
#endif
}

// A listing tells a regular file from anything else where the system says so. Read on that
// word, the entry is opened only while it is still no symbolic link, and anything but a
// regular file put there since is still refused on the open descriptor, without waiting.
TEST(SystemFiles, WhatAListingTellsOfAnEntryStandsForTheLookBeforeItsOpen) {
  TempDir dir;
  testing_support::writeBytes(dir / "file", {1, 2});
  testing_support::writeBytes(dir / "other", {3});
  fs::create_directory(dir / "sub");
#ifndef _WIN32
  fs::create_symlink("other", dir / "link");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
#endif
  const data::Result<data::UniqueFd> opened = data::openDirectory(dir.path());
  ASSERT_TRUE(opened) << opened.error().text();
  const int fd = opened.value().get();
  const data::ObListing listing(dir.path(), fd);
  const auto listedRegular = [&](const char* name) {
    const std::string* spelt = listing.spelling(name);
    return spelt != nullptr && listing.listedRegular(*spelt);
  };
#ifdef VARNEK_LINUX_CALLS
  EXPECT_TRUE(listedRegular("file"));
#endif
  for (const char* name : {"sub", "link", "fifo"}) EXPECT_FALSE(listedRegular(name)) << name;
  data::ReadBuffer bytes;
  const auto read = [&](const char* name, bool listed) -> std::optional<data::ErrorKind> {
    try {
      data::readRegularEntry(fd, name, dir / name, bytes, listed);
    } catch (const data::ObFileError& e) {
      EXPECT_EQ(e.path(), dir / name);
      return e.kind();
    }
    return std::nullopt;
  };
  const auto held = [&] { return std::vector<std::uint8_t>(bytes.begin(), bytes.end()); };
  EXPECT_EQ(read("file", true), std::nullopt);
  EXPECT_EQ(held(), (std::vector<std::uint8_t>{1, 2}));
#ifndef _WIN32
  // Listed as regular files, then a link and a FIFO were put in their places.
  EXPECT_NE(read("link", true), std::nullopt);
  EXPECT_EQ(read("fifo", true), data::ErrorKind::NotRegular);
  // Without the listing's word the link is looked at, and followed.
  EXPECT_EQ(read("link", false), std::nullopt);
  EXPECT_EQ(held(), (std::vector<std::uint8_t>{3}));
#endif
}

// A listing holds every entry once, however many it takes to read them, and a second listing
// of the same open directory holds them again.
TEST(SystemFiles, AListingOfAnOpenDirectoryHoldsEveryEntryEachTime) {
  TempDir dir;
  std::vector<std::string> made;
  for (int i = 0; i < 700; ++i) {
    made.push_back("entry-with-a-name-long-enough-to-fill-buffers-" + std::to_string(i));
    testing_support::writeBytes(dir / made.back(), {});
  }
  std::sort(made.begin(), made.end());
  const data::Result<data::UniqueFd> opened = data::openDirectory(dir.path());
  ASSERT_TRUE(opened) << opened.error().text();
  for (int pass = 0; pass < 2; ++pass) {
    data::Result<std::vector<std::string>> names = data::entryNames(opened.value().get());
    ASSERT_TRUE(names) << names.error().text();
    std::sort(names.value().begin(), names.value().end());
    EXPECT_EQ(names.value(), made) << "pass " << pass;
  }
}

TEST(SystemFiles, TheStandardLibrarysErrorCodesGetTheSameKinds) {
  const data::Error missing =
      data::systemError(std::make_error_code(std::errc::no_such_file_or_directory), "x");
  EXPECT_EQ(missing.kind, data::ErrorKind::NotFound);
  EXPECT_EQ(missing.text(),
            "x: " + std::make_error_code(std::errc::no_such_file_or_directory).message());
  EXPECT_EQ(data::systemError(std::make_error_code(std::errc::permission_denied)).kind,
            data::ErrorKind::Denied);
  EXPECT_EQ(data::systemError(EIO).kind, data::ErrorKind::System);
}

}  // namespace
