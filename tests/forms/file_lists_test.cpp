// The drive, directory and file lists on real temporary directories, driven like a user.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "controls_fixture.h"
#include "forms/dir_list.h"
#include "forms/drive_list.h"
#include "forms/file_list.h"
#include "forms/file_system.h"
#include "support/temp_dir.h"

using namespace forms;
namespace fs = std::filesystem;

namespace {

class FileListsTest : public forms::testing::ControlsTest {
 protected:
  FileListsTest() {
    for (const char* name : {"OBPZ", "obus", "OB", "OBX.DAT", "OBPZ1", ".OBHI", "OBJA"}) {
      std::ofstream(tmp / name) << "x";
    }
    fs::create_directory(tmp / "sub");
    std::ofstream(tmp / "sub" / "OBBR") << "x";
    fs::create_directory(tmp / "Zeta");
    fs::create_directory(tmp / ".git");
  }
  // Paths as the lists give them: UTF-8 with "/" between the parts, from "/" or "C:/".
  std::string path(const std::string& name = "") const {
    return textFromPath(name.empty() ? tmp.path() : tmp / name);
  }
  std::string root() const { return textFromPath(tmp.path().root_path()); }

  testing_support::TempDir tmp;
};

}  // namespace

TEST_F(FileListsTest, FileListShowsMatchingFilesAndReportsTheUsersChoice) {
  FileList& files = place<FileList>("File1", 2, 0, 15, 19, 0);
  EXPECT_EQ(files.pattern(), "*.*");
  files.setDirectory(path());
  files.setPattern("OB??");
  ASSERT_EQ(files.count(), 4);
  EXPECT_EQ(files.items(), (std::vector<std::string>{"OB", "OBJA", "OBPZ", "obus"}));
  EXPECT_EQ(files.directory(), path());
  EXPECT_EQ(files.fileName(), "");

  std::vector<std::string> events;
  files.onClick = [&] { events.push_back("click " + files.fileName()); };
  files.onDoubleClick = [&] { events.push_back("double " + files.fileName()); };
  files.onKeyPress = [&](int& k) {
    events.push_back("key " + std::to_string(k));
    if (k == 'x') k = 0;
  };
  show();
  EXPECT_NE(row(4).find("OBJA"), std::string::npos);
  click(4, 3);  // the second row
  term.doubleClick(5, 3);
  app.pump();
  key(key::Enter);
  EXPECT_EQ(events,
            (std::vector<std::string>{"click OBJA", "click OBPZ", "double OBPZ", "key 13"}));
  EXPECT_TRUE(files.setSelected(3));
  EXPECT_EQ(files.fileName(), "obus");
  EXPECT_FALSE(files.setSelected(4));  // no such entry: ignorable, nothing changes
  EXPECT_EQ(files.fileName(), "obus");

  events.clear();
  files.setDirectory(path("sub"));  // a new listing clears the selection without a click
  EXPECT_EQ(files.items(), std::vector<std::string>{"OBBR"});
  EXPECT_EQ(files.selected(), -1);
  EXPECT_TRUE(events.empty());
  EXPECT_THROW(files.setDirectory(path("gone")), FileSystemError);
  EXPECT_EQ(files.directory(), path("sub"));
  EXPECT_EQ(files.count(), 1);
}

TEST_F(FileListsTest, DirListShowsAncestorsThenSubdirectoriesAndOpensRows) {
  DirList& dirs = place<DirList>("Dir1", 5, 24, 12, 18, 1);
  int changes = 0;
  dirs.onChange = [&] { ++changes; };
  dirs.setPath(path());
  EXPECT_EQ(changes, 1);
  dirs.setPath(path() + "/");  // the same directory: no change
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(dirs.path(), path());

  const std::vector<std::string> up = ancestors(path());
  ASSERT_EQ(dirs.ancestorRows(), static_cast<int>(up.size()));
  ASSERT_EQ(dirs.count(), dirs.ancestorRows() + 2);  // sub, Zeta; .git is hidden
  EXPECT_EQ(dirs.listPath(0), root());
  EXPECT_EQ(dirs.listPath(dirs.ancestorRows() - 1), path());
  EXPECT_EQ(dirs.listPath(dirs.ancestorRows()), path("sub"));
  EXPECT_EQ(dirs.item(dirs.ancestorRows() + 1).find_first_not_of(' '),
            dirs.item(dirs.ancestorRows()).find_first_not_of(' '));
  EXPECT_EQ(dirs.selected(), dirs.ancestorRows() - 1);  // the current directory

  show();
  form.setFocus(dirs);
  keys({key::Down, key::Enter});  // opens "sub"
  EXPECT_EQ(dirs.path(), path("sub"));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(dirs.count(), dirs.ancestorRows());  // sub has no subdirectories

  // A double click on the parent's row goes back up.
  const int parentRow = dirs.ancestorRows() - 2;
  const int screenRow = dirs.screenRect().row + 1 + parentRow - dirs.topIndex();
  term.doubleClick(screenRow, dirs.screenRect().col + 2);
  app.pump();
  EXPECT_EQ(dirs.path(), path());
  EXPECT_EQ(changes, 3);

  EXPECT_THROW(dirs.setPath(path("gone")), FileSystemError);
  EXPECT_EQ(dirs.path(), path());
  EXPECT_EQ(changes, 3);
}

TEST_F(FileListsTest, DirListRefusesToOpenADirectoryThatCannotBeRead) {
  DirList& dirs = place<DirList>("Dir1", 5, 24, 12, 18, 1);
  dirs.setPath(path());
  int changes = 0;
  dirs.onChange = [&] { ++changes; };
  show();
  form.setFocus(dirs);
  fs::remove_all(tmp / "sub");  // gone since the list was read
  keys({key::Down, key::Enter});
  ASSERT_EQ(dirs.listPath(dirs.selected()), path("sub"));
  EXPECT_EQ(dirs.path(), path());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(term.bells(), 1);
}

// The open dialog's way with the three lists: a drive change sets the directory list, which
// sets the file list; a drive that cannot be read sends the drive list back.
TEST_F(FileListsTest, DriveChangeFlowsThroughTheListsAndAFailedDriveIsRestored) {
  const std::string good = path(), bad = path("gone");
  DriveList& drive = form.add<DriveList>("Drive1", -1, std::vector<std::string>{root(), good, bad});
  drive.setBounds(2, 24, 1, 18);
  drive.setTabIndex(2);
  DirList& dirs = place<DirList>("Dir1", 5, 24, 12, 18, 1);
  FileList& files = place<FileList>("File1", 2, 0, 15, 19, 0);
  files.setPattern("OB??");
  EXPECT_EQ(drive.drive(), driveOf(normalDirectory(""), drive.drives()));

  std::vector<std::string> log;
  std::string atOpen = root();
  drive.onChange = [&] {
    log.push_back("drive " + drive.drive());
    try {
      dirs.setDrive(drive.drive());
    } catch (const FileSystemError& e) {
      log.push_back("failed " + e.path);
      drive.setDrive(atOpen);
    }
  };
  dirs.onChange = [&] {
    log.push_back("dir " + dirs.path());
    files.setDirectory(dirs.path());
  };

  drive.setDrive(good + "/sub");  // a directory names the drive that holds it
  EXPECT_EQ(drive.drive(), good);
  EXPECT_EQ(files.count(), 4);
  drive.setDrive(good);  // unchanged: nothing runs
  EXPECT_EQ(log, (std::vector<std::string>{"drive " + good, "dir " + good}));

  EXPECT_THROW(drive.setDrive(bad), FileSystemError);  // refused before anything changes
  EXPECT_EQ(drive.drive(), good);

  log.clear();
  show();
  form.setFocus(drive);
  key(key::Down);  // the user picks the unreadable drive
  EXPECT_EQ(drive.drive(), root());
  EXPECT_EQ(log, (std::vector<std::string>{"drive " + bad, "failed " + bad, "drive " + root(),
                                           "dir " + dirs.path()}));
  EXPECT_EQ(dirs.path(), files.directory());
}

// Names are UTF-8; the rows show them in code page 437 ('?' for what it lacks), as the rest of
// the screen shows paths, while the lists still give the names themselves for opening.
TEST_F(FileListsTest, NamesShowInCodePage437AndAreGivenAsTheyAre) {
  const std::string dirName =
      "\xC3\x9C"
      "b\xE2\x82\xAC"
      "r";  // "Üb€r"
  // Joined as text: a narrow name joined to a path is not taken as UTF-8 on every system.
  const std::string set = path() + "/" + dirName;
  fs::create_directory(pathFromText(set));
  for (const char* name : {"OB\xC3\x84", "OB\xE2\x82\xAC"}) {  // "OBÄ", "OB€"
    std::ofstream(pathFromText(set + "/" + name)) << "x";
  }
  DirList& dirs = place<DirList>("Dir1", 5, 24, 12, 18, 1);
  FileList& files = place<FileList>("File1", 2, 0, 15, 19, 0);
  dirs.setPath(path());
  show();
  int at = -1;
  for (int i = 0; i < dirs.count(); ++i) {
    if (dirs.listPath(i) == set) at = i;
  }
  ASSERT_GE(at, 0);
  EXPECT_EQ(dirs.item(at).substr(dirs.item(at).find_first_not_of(' ')),
            "\x9A"
            "b?r");
  form.setFocus(dirs);
  dirs.setSelected(at);
  key(key::Enter);
  ASSERT_EQ(dirs.path(), set);
  EXPECT_EQ(dirs.item(dirs.ancestorRows() - 1)
                .substr(dirs.item(dirs.ancestorRows() - 1).find_first_not_of(' ')),
            "\x9A"
            "b?r");

  files.setDirectory(dirs.path());
  ASSERT_EQ(files.count(), 2);
  EXPECT_EQ(files.names(), (std::vector<std::string>{"OB\xC3\x84", "OB\xE2\x82\xAC"}));
  EXPECT_EQ(files.items(), (std::vector<std::string>{"OB\x8E", "OB?"}));
  show();
  EXPECT_NE(row(3).find("OB\xC3\x84"), std::string::npos) << row(3);  // "OBÄ" on the screen
  files.setSelected(1);
  EXPECT_EQ(files.fileName(), "OB\xE2\x82\xAC");
  EXPECT_TRUE(fs::is_regular_file(pathFromText(files.directory() + "/" + files.fileName())));
}
