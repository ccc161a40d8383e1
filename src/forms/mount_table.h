#pragma once
// The drives of a POSIX machine: the mount points of the file systems a user keeps files on,
// read from the system's mount table.

#include <optional>
#include <string>
#include <vector>

namespace forms {

struct MountEntry {
  std::string source;
  std::string mountPoint;
  std::string type;
};

// The entries of a mount table in the fstab format (/proc/self/mounts, /etc/mtab), escapes
// decoded; nullopt when it cannot be opened.
std::optional<std::vector<MountEntry>> readMountTable(const std::string& path);
// Whether a mounted file system is one a user keeps files on (the one rule for the drives).
bool isDriveMount(const MountEntry& entry);
// "/" first, then the other drive mount points by name, each once.
std::vector<std::string> drivesFrom(const std::vector<MountEntry>& entries);

}  // namespace forms
