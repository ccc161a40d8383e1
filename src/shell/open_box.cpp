#include "shell/open_box.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/beeps.h"
#include "app/chosen_file.h"
#include "app/read_error.h"
#include "data/ob_names.h"
#include "data/posix_file.h"
#include "data/save_commit.h"
#include "forms/cp437.h"
#include "forms/file_system.h"
#include "shell/hand_over.h"
#include "shell/recovery.h"

namespace shell {

using app::BeepRefused;
using app::readErrorMessage;

namespace {

constexpr const char* kTitle = "FILE READ ERROR!";

// Points a list somewhere; false when that place cannot be listed, and then the list has not
// moved (the drive, directory and file lists change nothing when they refuse).
template <class Move>
bool listed(Move move) {
  try {
    move();
    return true;
  } catch (const forms::FileSystemError&) {
    return false;
  }
}

struct Described {
  std::string_view name;
  std::string_view text;
};

// Tested in this order.
constexpr std::array<Described, 5> kDescriptions{{
    {"OBPZ", "German, Soviet, Rumanian, French '40"},
    {"OBBR", "British, Yugoslavian, Belgian"},
    {"OBUS", "US Army, Itlian, Finnish, Hungarian, Polish '39"},
    {"OBMA", "Chinese, Norwegian, Greek, Polish '44, French '44, misc US/British"},
    {"OBJA", "US Marines, Japanese, Dutch"},
}};

bool isFileSystemList(forms::Kind kind) {
  return kind == forms::Kind::FileList || kind == forms::Kind::DirList ||
         kind == forms::Kind::DriveList;
}

// Where the lists start: the directory the dialog opens on, when it can be listed; else the
// working directory, and the load takes them from there as the drive and directory allow.
// Listing only that one keeps a crowded working directory from costing a start that names
// the place to open.
std::string startDirectory(const ShellState& state) {
  if (state.LastDirectory.empty()) return "";
  try {
    forms::checkReadable(state.LastDirectory);
    return state.LastDirectory;
  } catch (const forms::FileSystemError&) {
    return "";
  }
}

// The controls of the layout; the drive, directory and file lists are added as they are,
// starting at start, the rest built from their rows.
void buildOpenBox(forms::Form& box, std::vector<std::string> drives, const std::string& start) {
  // The machine's drives, read once for both lists; the drive list may have been given others.
  std::vector<std::string> machine = forms::drives();
  if (drives.empty()) drives = machine;
  std::vector<forms::LayoutRow> rows;
  for (const forms::LayoutRow& row : openBoxLayout()) {
    if (!isFileSystemList(row.kind)) {
      rows.push_back(row);
      continue;
    }
    const std::string name(row.name);
    forms::Control* list = nullptr;
    if (row.kind == forms::Kind::FileList) {
      list = &box.add<forms::FileList>(name, row.index, start, std::string(data::kObFilePattern));
    }
    if (row.kind == forms::Kind::DirList) {
      list = &box.add<forms::DirList>(name, row.index, start, std::move(machine));
    }
    if (row.kind == forms::Kind::DriveList) {
      list = &box.add<forms::DriveList>(name, row.index, std::move(drives), start);
    }
    list->setBounds(row.row, row.col, row.height, row.width);
    list->setTabIndex(row.tab);
  }
  box.build(rows);
}

template <class List>
List& listNamed(const forms::Form& box, std::string_view name) {
  return dynamic_cast<List&>(box.control(name));
}

}  // namespace

std::string obDescription(std::string_view fileName) {
  for (const Described& d : kDescriptions) {
    if (data::sameNameIgnoringCase(fileName, d.name)) return std::string(d.text);
  }
  return "";
}

std::string withOneSlash(std::string_view directory) {
  // Not trimmed: a name here may end in blanks, and "set " is not "set".
  while (!directory.empty() && directory.back() == '/') directory.remove_suffix(1);
  return std::string(directory) + "/";
}

OpenBox::OpenBox(forms::Application& app, ShellState& state, std::vector<std::string> drives)
    : forms::Form(app), state_(state) {
  setBounds(11, 3, 27, 71);
  setCaption("OPEN ORDER OF BATTLE");
  setColours(forms::Black, forms::LightGrey);
  buildOpenBox(*this, std::move(drives), startDirectory(state_));
  File1 = &listNamed<forms::FileList>(*this, "File1");
  Dir1 = &listNamed<forms::DirList>(*this, "Dir1");
  Drive1 = &listNamed<forms::DriveList>(*this, "Drive1");
  Command1 = &button("Command1");
  Command2 = &button("Command2");
  Label1 = &label("Label1");
  Label2 = &label("Label2");
  Label3 = &label("Label3");
  Label4 = &label("Label4");
  Pathlabel = &label("Pathlabel");
  Description = &label("Description");
  // Until set-up has run, a failed drive change falls back on the drive the lists start on.
  DriveAtOpen_ = Drive1->drive();

  onLoad = [this] { OpenBox_Load(); };
  Drive1->onChange = [this] { Drive1_Change(); };
  Dir1->onChange = [this] { Dir1_Change(); };
  File1->onClick = [this] { File1_Click(); };
  File1->onDoubleClick = [this] { Command1_Click(); };
  File1->onKeyPress = [this](int& key) { File1_KeyPress(key); };
  File1->onLostFocus = [this] { File1_LostFocus(); };
  Command1->onClick = [this] { Command1_Click(); };
  // Ctrl+C leaves the program from here, as Exit on the start screen does.
  onInterrupt = [this] { state_.session.commands.quit(); };
  Command2->onClick = [this] { Command2_Click(); };
  onHelp = [this] { state_.session.commands.showHelp(openBoxHelp()); };
}

void OpenBox::OpenBox_Load() {
  // A drive that has gone leaves the lists on the working directory; a directory that has gone
  // leaves them where the drive put them.
  if (!state_.LastDrive.empty()) listed([&] { Drive1->setDrive(state_.LastDrive); });
  // The lists may have started there already; reading it again would change nothing.
  if (!state_.LastDirectory.empty() &&
      Dir1->path() != forms::normalDirectory(state_.LastDirectory)) {
    listed([&] { Dir1->setPath(state_.LastDirectory); });
  }
  DriveAtOpen_ = Drive1->drive();
  if (File1->count() > 0) File1->setSelected(0);
  setFocus(*File1);
  if (!state_.fileToOpen.empty()) openAtOnce(std::exchange(state_.fileToOpen, {}));
}

void OpenBox::openAtOnce(const std::string& name) {
  const auto& files = File1->names();
  const auto it = std::ranges::find(files, name);
  // Gone since the command line saw it: nothing selected, and OK says so.
  File1->setSelected(it == files.end() ? -1 : static_cast<int>(it - files.begin()));
  // On the screen first, so that a refusal shows over the dialog it leaves the user in.
  app().show(*this);
  Command1_Click();
}

bool OpenBox::showDrive(const std::string& drive) {
  return listed([&] { Dir1->setDrive(drive); });
}

void OpenBox::Drive1_Change() {
  // The drive list is set back below; that change is part of this one.
  if (recovering_) return;
  if (!showDrive(Drive1->drive())) {
    recovering_ = true;
    // The drive list shows the drive of the opening again, readable or not; the lists follow
    // below.
    listed([&] { Drive1->setDrive(DriveAtOpen_); });
    BeepRefused(app());
    // Once only: when the drive of the opening cannot be read either, the lists go to the
    // root itself ("/", or the drive letter's root on Windows; not to a directory the list
    // remembers there, which may have gone too). Where even the root cannot be listed, the
    // lists stay as they are.
    if (!showDrive(DriveAtOpen_)) {
      const std::string root = forms::ancestors(DriveAtOpen_).front();
      listed([&] {
        Drive1->setDrive(root);
        Dir1->setPath(root);
      });
    }
    recovering_ = false;
  }
  showOnPathLine(File1->directory());
}

void OpenBox::Dir1_Change() {
  // Listed a moment ago, unreadable now: the file list stays where it was.
  if (!listed([&] { File1->setDirectory(Dir1->path()); })) BeepRefused(app());
  showOnPathLine(File1->directory());
}

void OpenBox::showOnPathLine(const std::string& path) {
  // As the Editing line and the error boxes show a path.
  Pathlabel->setCaption(forms::utf8ToCp437(forms::shownPath(path)));
}

void OpenBox::File1_Click() {
  const std::string name = File1->fileName();
  showOnPathLine(withOneSlash(File1->directory()) + name);
  Description->setCaption(obDescription(name));
}

void OpenBox::File1_KeyPress(int& key) {
  if (key == forms::key::Enter) Command1_Click();
}

void OpenBox::File1_LostFocus() {
  if (File1->selected() > -1) Description->setCaption("");
}

std::string OpenBox::okRefusal() {
  const std::filesystem::path directory = state_.session.obDirectoryPath();
  try {
    // The save writes all five; each must be there exactly once in any case, a regular file.
    const data::ObListing listing(directory);
    for (std::string_view name : data::kObFileNames)
      data::requireRegularFile(listing.require(name));
  } catch (const data::ObFileError& e) {
    return readErrorMessage(e);
  }
  // The check is the load: the unit editor shows what it read.
  if (const data::Status loaded = app::loadChosenFile(state_.session); !loaded) {
    return readErrorMessage(loaded.error());
  }
  return "";
}

void OpenBox::Command1_Click() {
  state_.session.ObDirectory = withOneSlash(File1->directory());
  state_.session.ObFileName = File1->fileName();
  if (state_.session.ObFileName.empty()) {
    app().messageBox(kTitle, "Please select a file first.", forms::MessageButtons::Ok);
    return;
  }
  // A save cut off there is finished (or undone) before anything of the directory is read.
  // Silent where it cannot be settled now (another program is saving there, or the directory
  // has gone and OK says so below): the next save or open settles it. One that no settling
  // finishes (the set was copied since) is refused as an unreadable set is.
  if (const data::Status settled =
          data::finishInterruptedSave(state_.session.obDirectoryPath(), state_.session.ObFileName);
      !settled && settled.error().kind == data::ErrorKind::ForeignSave) {
    app().messageBox(kTitle, readErrorMessage(settled.error()), forms::MessageButtons::Ok);
    return;
  }
  std::string missing;
  for (std::string_view name : data::kObFileNames) {
    if (data::matchingEntries(File1->names(), name).empty())
      missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) {
    app().messageBox(kTitle, "Not all 5 OB files were found!.\nMissing: " + missing,
                     forms::MessageButtons::Ok);
    return;
  }
  if (const std::string refusal = okRefusal(); !refusal.empty()) {
    app().messageBox(kTitle, refusal, forms::MessageButtons::Ok);
    return;
  }
  state_.LastDirectory = File1->directory();
  state_.LastDrive = Drive1->drive();
  handOverOfferingRecovery(state_, *this);
}

void OpenBox::Command2_Click() {
  app().close(*this);
}

}  // namespace shell
