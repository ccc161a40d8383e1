/*
 * Checks how a mount table in the text form of /proc/mounts becomes a list of drives. The text is
 * first parsed into entries, with an empty optional for failure, and the entries are then filtered
 * into sorted mount points. Two tests feed the parser paths in a temporary directory; the last
 * runs against the real machine.
 */
#include "forms/mount_table.h"

#include <gtest/gtest.h>

#include <fstream>

#include "forms/file_system.h"
#include "support/temp_dir.h"

namespace {

TEST(MountTable, TheDrivesAreTheFileSystemsUsersKeepFilesOn) {
  testing_support::TempDir dir;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read. The doubled backslashes put octal escapes into the file: \040 is a blank,
  // \011 a tab, \134 a backslash.
  std::ofstream(dir / "mounts") << "overlay / overlay rw,relatime 0 0\n"
                                   "proc /proc proc rw 0 0\n"
                                   "tmpfs /dev tmpfs rw 0 0\n"
                                   "devpts /dev/pts devpts rw 0 0\n"
                                   "sysfs /sys sysfs ro 0 0\n"
                                   "cgroup2 /sys/fs/cgroup cgroup2 ro 0 0\n"
                                   "tmpfs /run/user/1000 tmpfs rw 0 0\n"
                                   "/dev/sda1 /home ext4 rw 0 0\n"
                                   "# a comment line is no mount\n"
                                   "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
                                   "/dev/sdc1 /media/tab\\011and\\134slash exfat rw 0 0\n"
                                   "tmpfs /tmp tmpfs rw 0 0\n"
                                   "/dev/sda1 /home ext4 rw 0 0\n"
                                   "server:/export /mnt/share nfs4 rw 0 0\n"
                                   "/dev/sdd1 /mnt/windows fuseblk rw 0 0\n"
                                   "host:/ /mnt/remote fuse.sshfs rw 0 0\n"
                                   "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
                                   "gvfsd-fuse /home/u/.gvfs fuse.gvfsd-fuse rw 0 0\n"
                                   "lxcfs /var/lib/lxcfs fuse.lxcfs rw 0 0\n"
                                   "overlay /var/lib/docker/overlay2/1/merged overlay rw 0 0\n"
                                   "binfmt_misc /proc/sys/fs/binfmt_misc binfmt_misc rw 0 0\n"
                                   "configfs /config configfs rw 0 0\n";
  const auto table = forms::readMountTable((dir / "mounts").string());
  ASSERT_TRUE(table.has_value());
  // 22 lines less the comment; the repeated /home still counts here.
  EXPECT_EQ(table->size(), 21u);
  // /home now appears once. Type alone doesn't decide: tmpfs stays at /tmp but not at /dev,
  // overlay at / but not under /var/lib/docker.
  EXPECT_EQ(forms::drivesFrom(*table),
            (std::vector<std::string>{"/", "/home", "/media/tab\tand\\slash", "/media/usb stick",
                                      "/mnt/remote", "/mnt/share", "/mnt/windows", "/tmp"}));
}

TEST(MountTable, ATableThatCannotBeReadIsNone) {
  testing_support::TempDir dir;
  EXPECT_FALSE(forms::readMountTable((dir / "none").string()).has_value());
}

TEST(MountTable, ThisMachinesDrivesBeginAtTheRoot) {
  const std::vector<std::string> here = forms::drives();
  // Stops here if empty, since front() needs an element.
  ASSERT_FALSE(here.empty());
  EXPECT_EQ(here.front(), "/");
  for (const std::string& drive : here) EXPECT_TRUE(std::filesystem::is_directory(drive)) << drive;
}

}  // namespace
