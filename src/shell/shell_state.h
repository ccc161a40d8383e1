#pragma once
// The shell's own state: what the start screen, the open dialog, quit and the recovery copy
// keep for the whole run, beside the editing session they work on. The editors never see it.

#include <string>

#include "app/editor_keeps.h"
#include "app/open_window.h"
#include "app/session.h"

namespace shell {

class First;
class About;

struct ShellState {
  explicit ShellState(app::Session& editing) : session(editing), app(editing.app) {}

  app::Session& session;
  forms::Application& app;

  bool ScreenModeSet = false;
  // Set by the quit command: the program ends through it and says "Bye!".
  bool exitedToDos = false;
  // The open dialog's drive and directory at its last successful OK (before the first one,
  // where the command line pointed it, if it did).
  std::string LastDrive;
  std::string LastDirectory;
  // The file named on the command line: the first open dialog opens it at once, as its OK.
  std::string fileToOpen;
  // Set when the program was made to end: where its unsaved changes were kept, or why they
  // could not be. The terminal is left with this line.
  std::string endNote;

  // What each editor keeps for the whole run; handed to the unit editor, which hands the
  // other two theirs.
  app::EditorKeeps keeps;

  // The shell's windows while they exist; whether one is showing is the application's to say.
  app::OpenWindow<First> first;
  app::OpenWindow<About> about;
};

}  // namespace shell
