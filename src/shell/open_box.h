#pragma once
// The open dialog: picks the OB file to edit from a directory holding all five OB files.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_help.h"
#include "forms/application.h"
#include "forms/dir_list.h"
#include "forms/drive_list.h"
#include "forms/file_list.h"
#include "forms/form.h"
#include "shell/shell_state.h"

namespace shell {

class OpenBox : public forms::Form {
 public:
  // drives: the drive list's entries; empty for this machine's drives.
  OpenBox(forms::Application& app, ShellState& state, std::vector<std::string> drives = {});

  forms::FileList* File1 = nullptr;
  forms::DirList* Dir1 = nullptr;
  forms::DriveList* Drive1 = nullptr;
  forms::Button* Command1 = nullptr;  // "&Ok"
  forms::Button* Command2 = nullptr;  // "&Cancel"
  forms::Label* Label1 = nullptr;
  forms::Label* Label2 = nullptr;
  forms::Label* Label3 = nullptr;
  forms::Label* Label4 = nullptr;
  forms::Label* Pathlabel = nullptr;
  forms::Label* Description = nullptr;

  // The drive right after the dialog was set up; a drive that cannot be read goes back to it.
  const std::string& driveAtOpen() const { return DriveAtOpen_; }

 private:
  void OpenBox_Load();
  void Drive1_Change();
  void Dir1_Change();
  void File1_Click();
  void File1_KeyPress(int& key);
  void File1_LostFocus();
  void Command1_Click();
  void Command2_Click();
  // The path line shows a directory or a file.
  void showOnPathLine(const std::string& path);
  // Selects the file the command line named and presses OK.
  void openAtOnce(const std::string& name);

  // Points the directory list at a drive; false when the drive cannot be read.
  bool showDrive(const std::string& drive);
  // What stops the OK, as the message of its "FILE READ ERROR!" box; empty when nothing does,
  // and the chosen file is then loaded for the unit editor.
  std::string okRefusal();

  ShellState& state_;
  std::string DriveAtOpen_;
  bool recovering_ = false;
};

std::span<const forms::LayoutRow> openBoxLayout();
const app::WindowHelp& openBoxHelp();

// The "Contains:" text of an OB file name (any case); empty for other names.
std::string obDescription(std::string_view fileName);
// The directory with exactly one "/" at its end.
std::string withOneSlash(std::string_view directory);

}  // namespace shell
