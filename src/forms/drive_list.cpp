/*
 * Keeps one row for each entry of drives_, in the same order, so a row number indexes both. A
 * user's pick and setDrive both end in the drop-down's onClick, which runs picked; that updates
 * drive_ and raises onChange when the drive differs from the last one.
 */
#include "forms/drive_list.h"

#include <algorithm>

#include "forms/cp437.h"
#include "forms/file_system.h"

namespace forms {

DriveList::DriveList(std::string name, int index) : DriveList(std::move(name), index, {}) {}

DriveList::DriveList(std::string name, int index, std::vector<std::string> list,
                     const std::string& directory)
    : DropDown(std::move(name), index, Kind::DriveList),
      drives_(list.empty() ? forms::drives() : std::move(list)) {
  // A POSIX machine always has its root, whatever the mount table says; drive letters have
  // no root above them.
  const bool posix = !drives_.empty() && drives_.front().starts_with("/");
  if (posix && std::find(drives_.begin(), drives_.end(), "/") == drives_.end()) {
    drives_.insert(drives_.begin(), "/");
  }
  for (const std::string& d : drives_) addItem(utf8ToCp437(driveTitle(d)));
  drive_ = driveOf(normalDirectory(directory), drives_);
  auto it = std::find(drives_.begin(), drives_.end(), drive_);
  if (it != drives_.end()) DropDown::setSelected(static_cast<int>(it - drives_.begin()));
  // Attached after the first selection is made, so building the list reports no change.
  onClick = [this] { picked(); };
}

void DriveList::picked() {
  int i = selected();
  if (i < 0) return;
  const std::string& now = drives_[static_cast<std::size_t>(i)];
  if (now == drive_) return;
  drive_ = now;
  if (onChange) onChange();
}

void DriveList::setDrive(const std::string& path) {
  const std::string d = driveOf(path, drives_);
  // Throws before the selection moves, so on failure the row, drive_ and the caller's onChange are
  // all left alone.
  checkReadable(d);
  auto it = std::find(drives_.begin(), drives_.end(), d);
  DropDown::setSelected(static_cast<int>(it - drives_.begin()));
}

bool DriveList::setSelected(int i) {
  if (i < 0 || i >= count()) return false;
  setDrive(drives_[static_cast<std::size_t>(i)]);
  return true;
}

}  // namespace forms
