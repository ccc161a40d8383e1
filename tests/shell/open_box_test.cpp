#include "shell/open_box.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/save_file.h"
#include "data/layout.h"
#include "data/load.h"
#include "data/save.h"
#include "forms/file_system.h"
#include "shell/first.h"
#include "shell/hand_over.h"
#include "shell/quit.h"
#include "support/cut_off_save.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/shell_fixture.h"
#include "units/units.h"

namespace {

using forms::key::alt;
namespace fs = std::filesystem;

// The dialog starts in the working directory: the test's directory, with a sample set.
class OpenBoxTest : public testing_support::OpenDialogTest {
 protected:
  // A path as the lists and the session carry it ("/" between the parts, from "/" or "C:/"),
  // and a file of the test's directory as the path line shows it.
  static std::string text(const fs::path& p) { return forms::textFromPath(p); }
  std::string path(const std::string& name) const {
    return forms::shownPath(text(dir.path()) + "/" + name);
  }
  std::string root() const { return text(dir.path().root_path()); }
};

TEST_F(OpenBoxTest, ListsTheFiveDescribesTheSelectedAndOpensIt) {
  inDialog(
      [&](shell::OpenBox& b) {
        ASSERT_EQ(b.File1->count(), 5);
        EXPECT_EQ(b.File1->item(0), "OBBR");
        EXPECT_EQ(b.File1->selected(), 0);
        EXPECT_TRUE(b.File1->hasFocus());
        EXPECT_EQ(b.Pathlabel->caption(), path("OBBR"));
        EXPECT_EQ(b.Description->caption(), "British, Yugoslavian, Belgian");
      },
      {forms::key::Down, forms::key::Down, forms::key::Down});
  inDialog(
      [&](shell::OpenBox& b) {
        EXPECT_EQ(b.File1->fileName(), "OBPZ");
        EXPECT_EQ(b.Pathlabel->caption(), path("OBPZ"));
        EXPECT_EQ(b.Description->caption(), "German, Soviet, Rumanian, French '40");
      },
      {forms::key::Tab});
  inDialog(
      [&](shell::OpenBox& b) {
        // Leaving the file list clears the description, not the path line.
        EXPECT_EQ(b.Description->caption(), "");
        EXPECT_EQ(b.Pathlabel->caption(), path("OBPZ"));
      },
      {forms::key::BackTab, forms::key::Enter});
  // The loading line must reach the screen before the unit editor is created to load.
  bool waitLineDrawnFirst = false;
  terminal.onPresent = [&] {
    if (unitEditor() == nullptr &&
        terminal.rowText(23).find("Please wait while file is loading...") != std::string::npos) {
      waitLineDrawnFirst = true;
    }
  };
  shell::First& first = start();
  terminal.onPresent = nullptr;
  EXPECT_TRUE(waitLineDrawnFirst);
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(app.isShowing(first));
  ASSERT_NE(unitEditor(), nullptr);
  EXPECT_TRUE(app.isShowing(*unitEditor()));
  EXPECT_EQ(session.ObDirectory, text(dir.path()) + "/");
  EXPECT_EQ(session.ObFileName, "OBPZ");
  EXPECT_EQ(state.LastDirectory, text(dir.path()));
  EXPECT_FALSE(state.LastDrive.empty());
  EXPECT_EQ(unitEditor()->ChangesLabel->caption(), "0");
  EXPECT_TRUE(onScreen("Editing: " + path("OBPZ")));
}

TEST_F(OpenBoxTest, ADirectoryChangeListsItsFilesAndShowsItOnThePathLine) {
  fs::create_directory(dir / "empty");
  inDialog(
      [&](shell::OpenBox& b) {
        b.Dir1->setPath((dir / "empty").string());
        EXPECT_EQ(b.File1->directory(), text(dir / "empty"));
        EXPECT_EQ(b.File1->count(), 0);
        EXPECT_EQ(b.Pathlabel->caption(), forms::shownPath(dir / "empty"));
        // Nothing is selected any more; the description stays as it was.
        EXPECT_EQ(b.Description->caption(), "British, Yugoslavian, Belgian");
      },
      {alt('c')});
  start();
  EXPECT_TRUE(steps.empty());
}

TEST_F(OpenBoxTest, ADoubleClickOnAFileOpensIt) {
  inDialog(
      [&](shell::OpenBox& b) {
        const forms::Rect files = b.File1->screenRect();
        terminal.doubleClick(files.row + 1 + 2, files.col + 2);  // the third row: OBMA
      },
      {});
  start();
  ASSERT_NE(unitEditor(), nullptr);
  EXPECT_EQ(session.ObFileName, "OBMA");
}

TEST_F(OpenBoxTest, OkRefusals) {
#ifndef _WIN32
  const auto fifoFor = [&](const char* name) {
    fs::remove(dir / name);
    ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
  };
#endif
  const auto directoryFor = [&](const char* name) {
    fs::remove(dir / name);
    fs::create_directory(dir / name);
  };
  struct Case {
    std::function<void()> arrange;
    std::string message;
    bool whileListed = false;  // arranged after the dialog has listed the files
  } cases[] = {
      {[&] { fs::remove(dir / "OBUS"); }, "Not all 5 OB files were found!."},
      // The second line names what is missing, in the order of the five names.
      {[&] { fs::remove(dir / "OBUS"); }, "Missing: OBUS"},
      {[&] {
         fs::remove(dir / "OBUS");
         fs::remove(dir / "OBBR");
       },
       "Missing: OBBR, OBUS"},
      {[&] {
         for (const char* n : {"OBBR", "OBJA", "OBMA", "OBPZ", "OBUS"}) fs::remove(dir / n);
       },
       "Please select a file first."},
      {[&] {
         auto bytes = testing_support::readBytes(dir / "OBBR");
         bytes.resize(1000);
         testing_support::writeBytes(dir / "OBBR", bytes);
       },
       "OBBR is too short to be an OB file."},
  // A FIFO would hold the program until some writer came: the selected file, or another
  // of the five that the save writes.
#ifndef _WIN32  // Windows has no FIFOs
      {[&] { fifoFor("OBBR"); }, "OBBR is not a regular file.", true},
      {[&] { fifoFor("OBJA"); }, "OBJA is not a regular file.", true},
#endif
      {[&] { directoryFor("OBBR"); }, "OBBR is not a regular file.", true},
      {[&] { directoryFor("OBJA"); }, "OBJA is not a regular file.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    for (const char* n : {"OBBR", "OBJA"}) fs::remove_all(dir / n);
    testing_support::writeSampleSet(dir.path());
    if (!c.whileListed) c.arrange();
    screens.clear();
    inDialog(
        [&](shell::OpenBox&) {
          if (c.whileListed) c.arrange();
        },
        {alt('o')});                               // OK
    then({forms::key::Enter});                     // the message box
    inDialog([](shell::OpenBox&) {}, {alt('c')});  // still in the dialog: Cancel
    shell::First& first = start();
    EXPECT_TRUE(steps.empty());
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_NE(screens[1].find("FILE READ ERROR!"), std::string::npos);
    EXPECT_NE(screens[1].find(c.message), std::string::npos) << screens[1];
    EXPECT_EQ(unitEditor(), nullptr);
    EXPECT_TRUE(app.isShowing(first));
    app.close(first);
  }
}

TEST_F(OpenBoxTest, AnyCaseOpensAndAnOtherMatchingFileOpensWithoutItsWeapons) {
  for (const char* n : {"OBBR", "OBJA", "OBMA", "OBPZ", "OBUS"}) {
    std::string lower = n;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
    // Through another name: a change of case alone renames nothing on some systems.
    fs::rename(dir / n, dir / (lower + ".tmp"));
    fs::rename(dir / (lower + ".tmp"), dir / lower);
  }
  fs::copy_file(dir / "obpz", dir / "OBXX");
  inDialog(
      [&](shell::OpenBox& b) {
        ASSERT_EQ(b.File1->count(), 6);
        EXPECT_EQ(b.File1->item(3), "obpz");
        EXPECT_EQ(b.File1->item(5), "OBXX");
      },
      {forms::key::Down, forms::key::Down, forms::key::Down});
  inDialog(
      [&](shell::OpenBox& b) {
        EXPECT_EQ(b.Description->caption(), "German, Soviet, Rumanian, French '40");
        EXPECT_EQ(b.Pathlabel->caption(), path("obpz"));
      },
      {forms::key::Down, forms::key::Down});
  inDialog([&](shell::OpenBox& b) { EXPECT_EQ(b.Description->caption(), ""); },
           {forms::key::Enter});
  start();
  ASSERT_NE(unitEditor(), nullptr);
  EXPECT_EQ(session.ObFileName, "OBXX");

  const auto weaponsBefore = testing_support::readBytes(dir / "OBXX");
  session.tables.units[4].Cost = 99;
  session.tables.weapons[6].Accuracy = 3;
  ASSERT_TRUE(app::SaveObFile(session));
  const auto after = testing_support::readBytes(dir / "OBXX");
  EXPECT_EQ(after[data::offset::cost(4)], 99);
  EXPECT_EQ(after[data::offset::accuracy(6)], weaponsBefore[data::offset::accuracy(6)]);
  EXPECT_EQ(testing_support::readBytes(dir / "obma")[data::offset::accuracy(6)], 3);
}

// Names on this system may end in blanks; the dialog must open and save exactly what it lists,
// not the neighbours "set" and "OB1".
TEST_F(OpenBoxTest, NamesEndingInBlanksAreTakenAsListed) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names never end in a blank";
#endif
  const fs::path blank = dir / "set ";
  testing_support::writeSampleSet(dir / "set");
  testing_support::writeSampleSet(blank);
  const auto plainSet = testing_support::readDirectory(dir / "set");
  auto bytes = testing_support::readBytes(blank / "OBPZ");
  testing_support::writeBytes(blank / "OB1", bytes);
  bytes[data::offset::cost(1)] = 77;
  testing_support::writeBytes(blank / "OB1 ", bytes);
  const auto neighbour = testing_support::readBytes(blank / "OB1");
  fs::current_path(blank);
  inDialog(
      [&](shell::OpenBox& b) {
        ASSERT_EQ(b.File1->count(), 7);
        ASSERT_EQ(b.File1->item(1), "OB1 ");
        b.File1->setSelected(1);
        EXPECT_EQ(b.Pathlabel->caption(), forms::shownPath(text(blank) + "/OB1 "));
      },
      {forms::key::Enter});
  start();
  ASSERT_NE(unitEditor(), nullptr);
  EXPECT_EQ(session.ObDirectory, text(blank) + "/");
  EXPECT_EQ(session.ObFileName, "OB1 ");
  EXPECT_EQ(session.tables.units[1].Cost, 77);

  session.tables.units[2].Cost = 66;
  ASSERT_TRUE(app::SaveObFile(session));
  EXPECT_EQ(testing_support::readBytes(blank / "OB1 ")[data::offset::cost(2)], 66);
  EXPECT_EQ(testing_support::readBytes(blank / "OB1"), neighbour);
  EXPECT_EQ(testing_support::readDirectory(dir / "set"), plainSet);
}

// Names are UTF-8 on every system; the dialog shows them as the Editing line does (in code page
// 437, '?' for what it lacks) and opens the file itself.
TEST_F(OpenBoxTest, NamesShowAsTheEditingLineShowsThemAndTheFileItselfOpens) {
  const std::string set = text(dir.path()) +
                          "/\xC3\x9C"
                          "b\xE2\x82\xAC"
                          "r";             // ".../Üb€r"
  const std::string other = "OB\xC3\x84";  // "OBÄ"
  testing_support::writeSampleSet(forms::pathFromText(set));
  fs::copy_file(forms::pathFromText(set + "/OBPZ"), forms::pathFromText(set + "/" + other));
  fs::current_path(forms::pathFromText(set));
  // As the screen reads: "Ü" and "Ä" are in code page 437, "€" is not.
  const std::string shown = forms::shownPath(text(dir.path()) +
                                             "/\xC3\x9C"
                                             "b?r/OB\xC3\x84");
  inDialog(
      [&](shell::OpenBox& b) {
        ASSERT_EQ(b.File1->count(), 6);
        EXPECT_EQ(b.File1->names().back(), other);
        EXPECT_TRUE(
            onScreen("\xC3\x9C"
                     "b?r"))
            << terminal.screenText();                                  // the directory list
        EXPECT_TRUE(onScreen("OB\xC3\x84")) << terminal.screenText();  // the file list
      },
      {forms::key::End});
  inDialog([&](shell::OpenBox&) { EXPECT_TRUE(onScreen(shown)) << terminal.screenText(); },
           {forms::key::Enter});
  start();
  ASSERT_NE(unitEditor(), nullptr);
  EXPECT_EQ(session.ObDirectory, set + "/");
  EXPECT_EQ(session.ObFileName, other);
  EXPECT_TRUE(onScreen("Editing: " + shown)) << terminal.screenText();
}

// OK reads the file once: what it checked is what the editor shows, even when the file changes
// before the editor is up; a change so made is asked about at the save, and a reload reads the
// file again.
TEST_F(OpenBoxTest, TheEditorShowsTheFileAsOkReadItAndAReloadReadsItAgain) {
  const testing_support::Bytes checked = testing_support::readBytes(dir / "OBPZ");
  testing_support::Bytes changed = checked;
  changed[data::offset::unitName(1)] = 'Q';
  inDialog([](shell::OpenBox& b) { b.File1->setSelected(3); }, {forms::key::Enter});
  terminal.onPresent = [&] {
    // The loading line is up: the dialog's OK has checked the file, the editor is to come.
    if (unitEditor() == nullptr && state.first != nullptr && state.first->Label2->visible()) {
      testing_support::writeBytes(dir / "OBPZ", changed);
    }
  };
  start();
  terminal.onPresent = nullptr;
  ASSERT_NE(unitEditor(), nullptr);
  ASSERT_TRUE(testing_support::readBytes(dir / "OBPZ") == changed) << "the file was not changed";
  EXPECT_EQ(unitEditor()->ListUnits->item(0).front(),
            static_cast<char>(checked[data::offset::unitName(1)]));
  EXPECT_TRUE(session.tables == data::decodeObFile(checked));

  // The save finds the file changed since it was read.
  then({'n'});  // "Save anyway?": No
  terminal.key(alt('s'));
  app.pump();
  EXPECT_TRUE(screenShowed("OBPZ was changed by another program"));
  EXPECT_TRUE(testing_support::readBytes(dir / "OBPZ") == changed);

  inDialog([](shell::OpenBox& b) { b.File1->setSelected(3); }, {forms::key::Enter});
  terminal.key(alt('l'));  // the editor's Load button
  app.pump();
  ASSERT_NE(unitEditor(), nullptr);
  EXPECT_EQ(unitEditor()->ListUnits->item(0).front(), 'Q');
}

// A drive of the machine's own list with no medium in it (an empty CD drive), named as the list
// has it ("D:/") by VARNEK_DRIVE_WITHOUT_MEDIUM; tests/wine/no_medium_test.sh makes one under
// Wine, right after the drive of the working directory. Picking it is refused at once: one beep,
// and the lists back on the drive of the opening.
TEST_F(OpenBoxTest, ADriveWithoutAMediumIsRefusedWithOneBeep) {
  const char* named = std::getenv("VARNEK_DRIVE_WITHOUT_MEDIUM");
  if (named == nullptr) GTEST_SKIP() << "no drive without a medium is named";
  const std::string empty = named;
  bool checked = false;
  std::string atOpen;
  then([&] {
    shell::OpenBox* b = box();
    ASSERT_NE(b, nullptr);
    const std::vector<std::string>& drives = b->Drive1->drives();
    atOpen = b->Drive1->drive();
    const auto it = std::ranges::find(drives, empty);
    ASSERT_NE(it, drives.end()) << "the drive list lacks " << empty;
    ASSERT_NE(it, drives.begin());
    ASSERT_EQ(*(it - 1), atOpen) << empty << " does not follow the drive of the opening";
    for (int k : {forms::key::Tab, forms::key::Tab}) terminal.key(k);  // to Drive1
    then([&] {
      shell::OpenBox& box = *this->box();
      EXPECT_EQ(box.Drive1->drive(), atOpen);
      EXPECT_EQ(box.Dir1->path(), text(dir.path()));
      EXPECT_EQ(box.File1->count(), 5);
      checked = true;
      terminal.key(alt('c'));
    });
    terminal.key(forms::key::Down);
  });
  start();
  EXPECT_TRUE(checked);
  EXPECT_EQ(tones.tones, (std::vector<forms::ToneRecorder::Tone>{{1000, 0.25f}}));
}

// A save cut off in a set moved here since is finished by the open; one in a copy of such a set
// cannot be finished here and is refused as an unreadable set is, every file left as it is.
TEST_F(OpenBoxTest, ACutOffSaveIsFinishedInAMovedSetAndRefusedInACopy) {
  using Files = std::map<std::string, testing_support::Bytes>;
  data::Tables edited = data::loadObFile(dir / "OBPZ");
  edited.units[1].Cost = static_cast<std::uint8_t>(edited.units[1].Cost + 7);
  edited.weapons[1].Name = "RifleQ";
  testing_support::TempDir reference;
  testing_support::writeSampleSet(reference.path());
  data::Tables saved = edited;
  ASSERT_TRUE(data::saveObFiles(saved, reference.path(), "OBPZ"));
  const Files committed = testing_support::readDirectory(reference.path());
  for (const bool copied : {true, false}) {
    SCOPED_TRACE(copied ? "copied" : "moved");
    testing_support::TempDir made;
    testing_support::writeSampleSet(made.path());
    testing_support::cutOffSave(edited, made.path(), "OBPZ", true, 1);
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
    if (copied) {
      testing_support::copyEntries(made.path(), dir.path());
    } else {
      for (const auto& e : fs::directory_iterator(made.path())) {
        fs::rename(e.path(), dir / e.path().filename().string());
      }
    }
    const Files left = testing_support::readDirectory(dir.path());
    screens.clear();
    inDialog([](shell::OpenBox&) {}, {alt('o')});  // OK
    if (!copied) {
      start();
      EXPECT_NE(unitEditor(), nullptr);
      EXPECT_EQ(testing_support::readDirectory(dir.path()), committed);
      continue;
    }
    then({forms::key::Enter});                     // the message box
    inDialog([](shell::OpenBox&) {}, {alt('c')});  // still in the dialog: Cancel
    shell::First& first = start();
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_NE(screens[1].find("FILE READ ERROR!"), std::string::npos);
    // The message as one line: the box's borders and line breaks taken out.
    std::string shown;
    for (const char c : screens[1]) {
      const bool blank = c == ' ' || c == '\n';
      if (!blank || (!shown.empty() && shown.back() != ' ')) shown += blank ? ' ' : c;
    }
    for (const std::string border : {"\u2502 ", " \u2502"}) {
      for (std::size_t at; (at = shown.find(border)) != std::string::npos;) shown.erase(at, 4);
    }
    EXPECT_NE(shown.find(" cannot be read: a save there was cut off, and the files it left are "
                         "not the ones it wrote (the set was copied since): nothing was "
                         "changed; finish the save where it was made, in "),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find(made.path().filename().string() + ", by opening or writing the set there"),
              std::string::npos)
        << shown;
    EXPECT_EQ(testing_support::readDirectory(dir.path()), left);
    EXPECT_EQ(unitEditor(), nullptr);
    app.close(first);
  }
}

TEST_F(OpenBoxTest, ALoadThatFailsAfterTheChecksReturnsToTheStartScreen) {
  then({alt('c')});
  shell::First& first = start();
  shell::OpenBox& dialog = app.create<shell::OpenBox>(app, state);
  session.ObDirectory = text(dir.path()) + "/";
  session.ObFileName = "OBPZ";
  fs::remove(dir / "OBPZ");  // gone since the dialog looked
  bool waitLineUp = false;
  then([&] {
    screens.push_back(terminal.screenText());
    waitLineUp = first.Label2->visible();
    terminal.key(forms::key::Enter);
  });
  shell::handOver(state, dialog);
  app.pump();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[1].find("FILE READ ERROR!"), std::string::npos);
  EXPECT_NE(screens[1].find("OBPZ cannot be read: No such file or directory."), std::string::npos);
  // The line is up while the load runs.
  EXPECT_TRUE(waitLineUp);
  EXPECT_EQ(unitEditor(), nullptr);
  EXPECT_TRUE(app.isShowing(first));
  EXPECT_FALSE(first.Label2->visible());
  EXPECT_EQ(app.activeForm(), &first);
}

}  // namespace

// A drive list of the test's own: the root, a drive that is there and one that is not.
class DriveRecoveryTest : public OpenBoxTest {
 protected:
  void SetUp() override {
    OpenBoxTest::SetUp();
    present = dir / "present";
    fs::create_directories(present / "sets");
    missing = text(dir / "missing");
  }
  // Opens the dialog, runs `before`, picks the last drive (the missing one) from the keyboard
  // and hands the dialog to `check`.
  void pickTheMissingDrive(std::function<void()> before,
                           std::function<void(shell::OpenBox&)> check) {
    shell::OpenBox& box = app.create<shell::OpenBox>(
        app, state, std::vector<std::string>{root(), text(present), missing});
    then([&, before, check] {
      before();
      for (int k : {forms::key::Tab, forms::key::Tab}) terminal.key(k);  // to Drive1
      then([&, check] {
        // Only the End key has been handled: the drive list took it.
        check(box);
        terminal.key(alt('c'));
      });
      terminal.key(forms::key::End);
    });
    app.showModal(box);
    EXPECT_TRUE(steps.empty());
  }

  fs::path present;
  std::string missing;
};

TEST_F(DriveRecoveryTest, AnUnreadableDriveGoesBackToTheDriveOfTheOpeningWithOneBeep) {
  pickTheMissingDrive([] {},
                      [&](shell::OpenBox& box) {
                        EXPECT_EQ(box.driveAtOpen(), root());
                        EXPECT_EQ(box.Drive1->drive(), root());
                        EXPECT_EQ(box.Dir1->path(), text(dir.path()));
                        EXPECT_EQ(box.File1->directory(), text(dir.path()));
                        EXPECT_EQ(box.Pathlabel->caption(), forms::shownPath(dir.path()));
                      });
  EXPECT_EQ(tones.tones, (std::vector<forms::ToneRecorder::Tone>{{1000, 0.25f}}));
}

TEST_F(DriveRecoveryTest, WhenTheDriveOfTheOpeningHasGoneTooTheListsGoToTheRootOnce) {
  fs::current_path(present / "sets");
  pickTheMissingDrive(
      [&] {
        fs::current_path(dir.path());
        fs::remove_all(present);
      },
      [&](shell::OpenBox& box) {
        EXPECT_EQ(box.driveAtOpen(), text(present));
        EXPECT_EQ(box.Drive1->drive(), root());
        EXPECT_EQ(box.Dir1->path(), root());
        EXPECT_EQ(box.File1->directory(), root());
        EXPECT_EQ(box.Pathlabel->caption(), forms::shownPath(root()));
      });
  EXPECT_EQ(tones.tones, (std::vector<forms::ToneRecorder::Tone>{{1000, 0.25f}}));
}

TEST(WithOneSlash, EndsTheDirectoryInExactlyOneSlash) {
  for (auto [directory, expected] : {std::pair{"/", "/"},
                                     {"/data/ob", "/data/ob/"},
                                     {"/data/ob/", "/data/ob/"},
                                     {"/data/ob//", "/data/ob/"},
                                     {"/data/set ", "/data/set /"}}) {
    EXPECT_EQ(shell::withOneSlash(directory), expected) << directory;
  }
}
