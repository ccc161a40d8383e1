/*
 * Checks pattern matching, directory listing and path handling by comparing results with literal
 * expected values. The listing tests build real files in a temporary directory of their own, while
 * the pattern, path and drive tests pass in plain strings. No state is shared between tests, so
 * they can run in any order.
 */
#include "forms/file_system.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

using namespace forms;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so the file is closed before the next statement lists the directory.
void touch(const fs::path& p) {
  std::ofstream(p) << "x";
}

}  // namespace

TEST(FilePattern, DosStyleMatching) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"OBPZ", "OB??", true},
      {"obus", "OB??", true},
      {"OB", "OB??", true},
      {"OBX", "OB??", true},
      {"OBX.DAT", "OB??", false},
      {"OBPZ1", "OB??", false},
      {"XOBP", "OB??", false},
      {"OB.", "OB??", true},
      {"OBPZ", "OB??.*", true},
      {"OBX.DAT", "OB??.*", true},
      {"OBX.DAT", "*.dat", true},
      {"OBX.DAT", "*", false},
      {"OBPZ", "*", true},
      {"a.b.c", "*.c", true},
      {"a.b.c", "a.*", false},
      {"a.b.c", "a.b.*", true},
      {"anything", "*.*", true},
      {"x.y", "*.*", true},
      {"x.y", "", true},
      {"OAB", "O?B", true},
      {"OB", "O?B", false},
      {"readme.txt", "*.doc;*.txt", true},
      {"readme.md", "*.doc; *.txt", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " vs " << c.pattern;
  }
}

TEST(FileLists, FilesAndSubdirectoriesOfARealDirectory) {
  testing_support::TempDir dir;
  for (const char* name : {"OBPZ", "obus", "OB", "OBX.DAT", "OBPZ1", ".OBHI", "OBJA"}) {
    touch(dir / name);
  }
  fs::create_directory(dir / "OBDI");  // a directory whose name matches is no file
  fs::create_directory(dir / "beta");
  fs::create_directory(dir / "Alpha");
  fs::create_directory(dir / ".hidden");
  std::vector<std::string> obFiles = {"OB", "OBJA", "OBPZ", "obus"};
#ifndef _WIN32                                        // Wine makes no symbolic links
  fs::create_symlink(dir / "OBPZ", dir / "OBLN");     // a link to a file lists as the file
  fs::create_symlink(dir / "missing", dir / "OBBR");  // a dangling one does not
  // Index 2 falls between "OBJA" and "OBPZ", which keeps the expected names sorted.
  obFiles.insert(obFiles.begin() + 2, "OBLN");
#endif

  EXPECT_EQ(listFiles(dir.path().string(), "OB??"), obFiles);
  // The order ignores case: by byte value "OBDI" would come before "beta".
  EXPECT_EQ(listSubdirectories(dir.path().string()),
            (std::vector<std::string>{"Alpha", "beta", "OBDI"}));
  EXPECT_TRUE(listFiles((dir / "beta").string(), "*.*").empty());
}

TEST(FileLists, UnreadableDirectoriesThrowWithPathAndReason) {
  testing_support::TempDir dir;
  const std::string missing = (dir / "gone").string();
  // Caught by hand because the path and reason are checked as well as the type.
  try {
    listFiles(missing, "*.*");
    FAIL() << "no error";
  } catch (const FileSystemError& e) {
    EXPECT_EQ(e.path, missing);
    EXPECT_FALSE(e.reason.empty());
  }
  EXPECT_THROW(listSubdirectories((dir / "gone").string()), FileSystemError);
  // An existing path is refused too when it is not a directory.
  touch(dir / "plain");
  EXPECT_THROW(checkReadable((dir / "plain").string()), FileSystemError);
  EXPECT_NO_THROW(checkReadable(dir.path().string()));
#ifndef _WIN32           // Windows has no permission bits that keep a directory from being listed
  if (geteuid() != 0) {  // root reads everything
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::none);
    EXPECT_THROW(checkReadable((dir / "locked").string()), FileSystemError);
    // Gives the owner access again, which a recursive removal needs to open the directory.
    fs::permissions(dir / "locked", fs::perms::owner_all);
  }
#endif
}

TEST(Paths, NormalFormAncestorsAndJoin) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX paths; the drive letters' are in the console tests";
#endif
  EXPECT_EQ(normalDirectory("/a/b/../c/"), "/a/c");
  EXPECT_EQ(normalDirectory("/"), "/");
  EXPECT_EQ(normalDirectory("//"), "/");
  EXPECT_EQ(ancestors("/home/user/ob"),
            (std::vector<std::string>{"/", "/home", "/home/user", "/home/user/ob"}));
  EXPECT_EQ(ancestors("/"), std::vector<std::string>{"/"});
  // The root already ends in a slash, so no second one is added.
  EXPECT_EQ(joinPath("/", "OBPZ"), "/OBPZ");
  EXPECT_EQ(joinPath("/games", "OBPZ"), "/games/OBPZ");
}

TEST(Drives, TheDriveOfADirectory) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX paths; the drive letters' are in the console tests";
#endif
  // The longest entry that matches whole path parts wins: "/home/u/data/x" lies under all three
  // and gives "/home/u/data", while "/homework" merely shares letters with "/home" and falls back
  // to "/".
  const std::vector<std::string> d = {"/", "/home", "/home/u/data"};
  EXPECT_EQ(driveOf("/home/u", d), "/home");
  EXPECT_EQ(driveOf("/home/u/data/x", d), "/home/u/data");
  EXPECT_EQ(driveOf("/homework", d), "/");
  EXPECT_EQ(driveOf("/", d), "/");
}
