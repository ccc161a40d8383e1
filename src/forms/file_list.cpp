/*
 * Fills a list box with the matching files of one directory, with fill as the shared path for
 * construction, a new directory, a new pattern and refresh. names_ runs parallel to the rows, so
 * the selected row indexes it.
 */
#include "forms/file_list.h"

#include "forms/cp437.h"
#include "forms/file_system.h"

namespace forms {

FileList::FileList(std::string name, int index) : FileList(std::move(name), index, "", "*.*") {}

FileList::FileList(std::string name, int index, const std::string& directory, std::string pattern)
    : ListBox(std::move(name), index, Kind::FileList),
      directory_(normalDirectory(directory)),
      pattern_(std::move(pattern)) {
  // directory_ and pattern_ are already set by the initialisers, so after a failure here a later
  // refresh tries the same place again.
  try {
    fill(directory_, pattern_);
  } catch (const FileSystemError&) {
    // An unreadable directory lists nothing.
    clear();
    names_.clear();
  }
}

void FileList::fill(const std::string& directory, const std::string& pattern) {
  std::vector<std::string> names = listFiles(directory, pattern);  // throws first
  directory_ = directory;
  pattern_ = pattern;
  clear();
  for (const std::string& n : names) addItem(utf8ToCp437(n));
  names_ = std::move(names);
}

void FileList::setDirectory(const std::string& directory) {
  fill(normalDirectory(directory), pattern_);
}

void FileList::setPattern(std::string pattern) {
  fill(directory_, pattern);
}

void FileList::refresh() {
  fill(directory_, pattern_);
}

std::string FileList::fileName() const {
  return selected() < 0 ? std::string() : names_.at(static_cast<std::size_t>(selected()));
}

}  // namespace forms
