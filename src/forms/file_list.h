#pragma once
// The regular, not hidden files of a directory that match a DOS-style pattern, sorted by name,
// as a list box: directory, pattern, selected file name, and the list box's count, item texts,
// selection and events (onClick on a new selection, onDoubleClick, onKeyPress). The names are
// UTF-8 and the rows show them in code page 437, as every path on the screen is shown; the
// names themselves are kept beside the rows, for opening.

#include <string>
#include <vector>

#include "forms/list_box.h"

namespace forms {

class FileList : public ListBox {
 public:
  // The working directory's files, pattern "*.*".
  explicit FileList(std::string name, int index = -1);
  // The files of a directory (the working directory when empty) that match a pattern; a
  // directory that cannot be read lists nothing.
  FileList(std::string name, int index, const std::string& directory, std::string pattern);

  const std::string& directory() const { return directory_; }
  // Lists another directory (the selection is cleared, without a click). A directory that
  // cannot be read throws FileSystemError and changes nothing.
  void setDirectory(const std::string& directory);
  const std::string& pattern() const { return pattern_; }
  // Lists the directory again with another pattern; throws as setDirectory.
  void setPattern(std::string pattern);
  // The selected file's name, "" when none is selected.
  std::string fileName() const;
  // The files' names, row by row.
  const std::vector<std::string>& names() const { return names_; }
  // Reads the directory again; throws as setDirectory.
  void refresh();

 private:
  void fill(const std::string& directory, const std::string& pattern);

  std::string directory_;
  std::string pattern_ = "*.*";
  std::vector<std::string> names_;
};

}  // namespace forms
