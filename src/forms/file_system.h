#pragma once
// What the drive, directory and file lists read from the disk: the drives (mount points of
// real file systems), a directory's subdirectories and its files matching a DOS-style pattern.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// A directory that cannot be read, with the path and the system's reason.
struct FileSystemError : std::runtime_error {
  FileSystemError(std::string path, std::string reason);
  std::string path;
  std::string reason;
};

// A path named by UTF-8 text, and its text: the program's names are UTF-8 on every system
// (Windows paths are UTF-16 underneath), with "/" between the parts.
std::filesystem::path pathFromText(const std::string& text);
std::string textFromPath(const std::filesystem::path& path);
// A path as people read it on this system: with its own separator between the parts
// ("C:\GAMES\OBPZ" on Windows), the text unchanged elsewhere.
std::string shownPath(std::string text);
std::string shownPath(const std::filesystem::path& path);

// The drives of this machine; "/" alone where none can be found (one source file per platform:
// on POSIX the mount table, mount_table.h).
std::vector<std::string> drives();
// A drive as the drive list shows it: with its volume label where the system keeps one.
std::string driveTitle(const std::string& drive);
// The drive a directory lies on: the longest drive that holds it ("/" at least).
std::string driveOf(const std::string& directory, const std::vector<std::string>& drives);

// A name against a DOS-style pattern: "?" one character or none at the end, "*" any run; the
// extension (after the last dot) is matched apart, so a pattern without one matches only names
// without one; letters in any case; several patterns separated by ";". "" is "*.*".
bool matchesPattern(std::string_view name, std::string_view pattern);

// Whether a path is the directory root or lies beneath it.
bool isUnder(const std::string& path, const std::string& root);
// An absolute, lexically normal path without a trailing slash ("/" stays "/").
std::string normalDirectory(const std::string& path);
// "/a/b" gives "/", "/a", "/a/b".
std::vector<std::string> ancestors(const std::string& directory);
std::string joinPath(const std::string& directory, const std::string& name);

// Throws FileSystemError when the directory cannot be listed.
void checkReadable(const std::string& directory);
// Names of the subdirectories, hidden ones (".name") left out, sorted by name in any case.
std::vector<std::string> listSubdirectories(const std::string& directory);
// Names of the regular, not hidden files that match the pattern, sorted the same way.
std::vector<std::string> listFiles(const std::string& directory, std::string_view pattern);

// The order of both lists: letters in any case, then the bytes.
bool nameLess(const std::string& a, const std::string& b);

}  // namespace forms
