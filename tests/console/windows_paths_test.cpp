// The open dialog's paths on Windows: drive roots, and names in UTF-8 on disk.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "forms/file_system.h"

namespace forms {
namespace {

// Backslashes become slashes and a trailing one is dropped, except at a root: "C:" without its
// slash would mean the current directory of that drive. The ancestors run from the root down to
// the directory itself, so a root is its own single entry.
TEST(WindowsPaths, ADrivesRootStaysARoot) {
  EXPECT_EQ(normalDirectory("C:\\"), "C:/");
  EXPECT_EQ(normalDirectory("C:\\Mods\\set\\"), "C:/Mods/set");
  EXPECT_EQ(normalDirectory("C:/Mods/./a/../set"), "C:/Mods/set");
  EXPECT_EQ(ancestors("C:/Mods/set"), (std::vector<std::string>{"C:/", "C:/Mods", "C:/Mods/set"}));
  EXPECT_EQ(ancestors("C:/"), std::vector<std::string>{"C:/"});
}

TEST(WindowsPaths, ADirectoryLiesOnItsOwnDrive) {
  // The list is passed in, so the result does not depend on the drives of the machine running the
  // test.
  const std::vector<std::string> drives = {"C:/", "D:/"};
  EXPECT_EQ(driveOf("D:/Mods/set", drives), "D:/");
  EXPECT_EQ(driveOf("C:/", drives), "C:/");
  EXPECT_TRUE(isUnder("C:/Mods", "C:/"));
  EXPECT_FALSE(isUnder("D:/Mods", "C:/"));
}

TEST(WindowsPaths, TheDrivesAreRootsOfDriveLetters) {
  const std::vector<std::string> found = drives();
  ASSERT_FALSE(found.empty());
  for (const std::string& d : found) {
    // Asserted before the indexing below, which needs the letter, the colon and the slash to be
    // there.
    ASSERT_EQ(d.size(), 3u) << d;
    EXPECT_TRUE(d[0] >= 'A' && d[0] <= 'Z') << d;
    EXPECT_EQ(d.substr(1), ":/");
    // Only the letter and colon are compared, which leaves the title free to go on with other
    // text.
    EXPECT_EQ(driveTitle(d).substr(0, 2), d.substr(0, 2));
  }
}

// UTF-8 names are the names on disk: a directory made as "Моды" lists, and opens, as such.
TEST(WindowsPaths, NamesAreUtf8OnDisk) {
  std::error_code ec;
  // The process id keeps simultaneous runs apart, and remove_all clears whatever an earlier run
  // with the same id left behind.
  const std::filesystem::path base = std::filesystem::temp_directory_path() /
                                     ("varnek-paths-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::remove_all(base, ec);
  std::filesystem::create_directories(base, ec);
  ASSERT_FALSE(ec) << ec.message();
  const std::string root = textFromPath(base);
  const std::string cyrillic = "\xD0\x9C\xD0\xBE\xD0\xB4\xD1\x8B";  // "Моды"
  const std::string umlaut = "Mods-\xC3\x84";                       // "Mods-Ä"
  // The directories are made through pathFromText and then looked up by wide strings that bypass
  // it. UTF-8 bytes taken for the ANSI code page would create other names, and the lookup would
  // fail.
  for (const std::string& name : {cyrillic, umlaut}) {
    std::filesystem::create_directory(pathFromText(joinPath(root, name)), ec);
    ASSERT_FALSE(ec) << ec.message();
  }
  // The names on disk, asked of the system in its own UTF-16.
  EXPECT_TRUE(std::filesystem::is_directory(base / std::wstring(L"\u041C\u043E\u0434\u044B")));
  EXPECT_TRUE(std::filesystem::is_directory(base / std::wstring(L"Mods-\u00C4")));
  std::ofstream(pathFromText(joinPath(joinPath(root, cyrillic), "OBPZ"))) << "x";
  const std::vector<std::string> found = listSubdirectories(root);
  EXPECT_NE(std::find(found.begin(), found.end(), cyrillic), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), umlaut), found.end());
  EXPECT_EQ(listFiles(joinPath(root, cyrillic), "OB??"), std::vector<std::string>{"OBPZ"});
  std::filesystem::remove_all(base, ec);
}

}  // namespace
}  // namespace forms
