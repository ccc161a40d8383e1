#include "forms/mount_table.h"

#ifdef VARNEK_LINUX_CALLS
#include <libmount/libmount.h>
#endif
#include <mntent.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "forms/file_system.h"

namespace forms {

namespace {

struct CloseTable {
  void operator()(FILE* table) const { endmntent(table); }
};

}  // namespace

std::optional<std::vector<MountEntry>> readMountTable(const std::string& path) {
  const std::unique_ptr<FILE, CloseTable> table(setmntent(path.c_str(), "r"));
  if (!table) return std::nullopt;
  std::vector<MountEntry> out;
#ifdef VARNEK_LINUX_CALLS
  // Room for the longest line the kernel writes for one mount (paths up to PATH_MAX, each
  // escaped, and the options); getmntent_r skips a longer one whole.
  std::array<char, 4 * 4096 + 4096> line{};
  mntent entry{};
  while (getmntent_r(table.get(), &entry, line.data(), static_cast<int>(line.size()))) {
    out.push_back({entry.mnt_fsname, entry.mnt_dir, entry.mnt_type});
  }
#else
  // The plain call, where getmntent_r is missing; the program reads the table on one thread.
  while (const mntent* entry = getmntent(table.get())) {
    out.push_back({entry->mnt_fsname, entry->mnt_dir, entry->mnt_type});
  }
#endif
  return out;
}

bool isDriveMount(const MountEntry& entry) {
  // The system's own areas hold no user's files, whatever is mounted there.
  static constexpr std::array<std::string_view, 5> kSystemAreas = {"/proc", "/sys", "/dev", "/run",
                                                                   "/snap"};
  if (entry.mountPoint.empty() || entry.mountPoint[0] != '/') return false;
  for (std::string_view area : kSystemAreas) {
    if (isUnder(entry.mountPoint, std::string(area))) return false;
  }
  // Kernel and system file systems are no drives, by the list util-linux keeps; a file system
  // in memory is the exception, since a /tmp in memory is where many keep their work files.
  if (entry.type == "tmpfs" || entry.type == "ramfs") return true;
#ifdef VARNEK_LINUX_CALLS
  return mnt_fstype_is_pseudofs(entry.type.c_str()) == 0;
#else
  // Without libmount: the kernel file systems a mount table commonly lists.
  static constexpr std::array<std::string_view, 21> kPseudoTypes = {
      "proc",    "sysfs",   "cgroup",      "cgroup2",  "devpts", "devtmpfs",   "securityfs",
      "debugfs", "tracefs", "pstore",      "bpf",      "mqueue", "hugetlbfs",  "configfs",
      "fusectl", "autofs",  "binfmt_misc", "efivarfs", "nsfs",   "rpc_pipefs", "selinuxfs"};
  // Layers of containers and the desktop's own FUSE helpers are no drives; a remote file
  // system through FUSE (sshfs) is.
  if (entry.type == "overlay") return false;
  if (entry.type.starts_with("fuse.") && entry.type != "fuse.sshfs") return false;
  return std::find(kPseudoTypes.begin(), kPseudoTypes.end(), entry.type) == kPseudoTypes.end();
#endif
}

std::vector<std::string> drivesFrom(const std::vector<MountEntry>& entries) {
  std::vector<std::string> out;
  for (const MountEntry& e : entries) {
    // Most entries are the system's own; only drives are put in normal form.
    if (!isDriveMount(e)) continue;
    std::string point = normalDirectory(e.mountPoint);
    if (point != "/") out.push_back(std::move(point));
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  out.insert(out.begin(), "/");
  return out;
}

std::vector<std::string> drives() {
  for (const char* path : {"/proc/self/mounts", "/etc/mtab"}) {
    const auto table = readMountTable(path);
    if (!table) continue;
    std::vector<std::string> found = drivesFrom(*table);
    // Bind mounts of single files (as containers have) are no drives.
    std::erase_if(found, [](const std::string& d) {
      std::error_code ec;
      return !std::filesystem::is_directory(d, ec);
    });
    if (found.empty() || found.front() != "/") found.insert(found.begin(), "/");
    return found;
  }
  return {"/"};
}

std::string driveTitle(const std::string& drive) {
  return drive;
}

}  // namespace forms
