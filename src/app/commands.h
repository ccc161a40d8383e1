#pragma once
// What the editors ask of the program around them. The shell carries these out; an editor
// only knows that they exist.

#include "app/window_help.h"

namespace app {

class Commands {
 public:
  virtual ~Commands() = default;
  // Quit: asks "Do you wish to save first?" when the loaded file has unsaved changes, closes
  // the windows and ends the program with "Bye!". Cancel (or a failed save) changes nothing.
  virtual void quit() = 0;
  // Reload: the same question, then the windows close and the start screen and the open
  // dialog come back.
  virtual void reload() = 0;
  // Shows the About box, not modal (the same box again if it is open).
  virtual void showAbout() = 0;
  // Shows the Help box for a window, modal: its keys, those of every window, the version
  // and where the manual is. It changes nothing and leaves the focus where it was.
  virtual void showHelp(const WindowHelp& help) = 0;
};

}  // namespace app
