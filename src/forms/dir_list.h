#pragma once
// The current directory's ancestors, from "/" down, then its subdirectories, as a list box.
// Enter or a double click opens the directory of a row; onChange runs whenever the directory
// changes, by opening or by setPath. The rest is the list box's (onClick on a new selection).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/list_box.h"

namespace forms {

class DirList : public ListBox {
 public:
  // Shows the working directory.
  explicit DirList(std::string name, int index = -1);
  // Shows a directory (the working directory when empty), on the drives given (this machine's
  // when none are). A directory that cannot be listed still shows where it is, with nothing
  // below.
  DirList(std::string name, int index, const std::string& directory,
          std::vector<std::string> drives);

  const std::string& path() const { return path_; }
  // Shows a directory and raises onChange when it differs from the one shown. A directory
  // that cannot be read throws FileSystemError and changes nothing.
  void setPath(const std::string& directory);
  // Shows a drive's current directory: the one last shown on that drive, the working
  // directory if it lies there, else the drive's top. Throws as setPath. A drive the machine's
  // mount table does not list is taken as one from then on.
  void setDrive(const std::string& drive);
  // The directory that row i stands for.
  const std::string& listPath(int i) const;
  // Rows before the subdirectories: the ancestors and the directory itself.
  int ancestorRows() const { return static_cast<int>(ancestors_.size()); }
  // Reads the directory again (onChange does not run).
  void refresh();

  std::function<void()> onChange;

  bool handleKey(int key) override;
  void handleMouse(const MouseEvent& event) override;
  void paint(Painter& painter) const override;

 private:
  void show(const std::string& directory, std::vector<std::string> subdirectories);
  void open(int i);
  // The row texts: names indented by depth, as far as the width allows.
  void label();

  std::string path_;
  std::vector<std::string> ancestors_;
  std::vector<std::string> rows_;  // the full path of every row
  std::vector<std::string> drives_;
  std::map<std::string, std::string> lastOnDrive_;
  // The view is placed on the current directory when the list is next drawn, because its
  // height may not be known yet when the directory is set.
  mutable bool placeView_ = false;
  int labelledWidth_ = -1;
};

}  // namespace forms
