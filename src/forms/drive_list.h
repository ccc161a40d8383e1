#pragma once
// The drives of the machine ("/" and the mount points of real file systems) as a one-line
// drop-down. onChange runs when the drive changes, by the user's pick or by setDrive.

#include <functional>
#include <string>
#include <vector>

#include "forms/drop_down.h"

namespace forms {

class DriveList : public DropDown {
 public:
  // Lists this machine's drives and shows the one that holds the working directory.
  explicit DriveList(std::string name, int index = -1);
  // The same with a given list of drives (mount points, "/" among them; this machine's when
  // empty), showing the one that holds directory (the working directory when empty).
  DriveList(std::string name, int index, std::vector<std::string> drives,
            const std::string& directory = "");

  // The mount point of the drive shown.
  const std::string& drive() const { return drive_; }
  // Shows the drive that holds path (a drive or any directory on it) and raises onChange when
  // it differs. A drive that cannot be read throws FileSystemError and changes nothing, so the
  // caller can go back to a drive that works.
  void setDrive(const std::string& path);
  // As setDrive for the entry i; false for an index with no entry.
  bool setSelected(int i);
  const std::vector<std::string>& drives() const { return drives_; }

  std::function<void()> onChange;

 private:
  // The drop-down's own click is how the list learns of the user's picks.
  using DropDown::onClick;
  void picked();

  std::vector<std::string> drives_;
  std::string drive_;
};

}  // namespace forms
