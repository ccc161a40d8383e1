/*
 * Runs the start screen, from which the editor is reached. Its load event sets up the screen,
 * shows the form and opens the open dialog over it; the File menu opens that dialog again after a
 * cancel. The form enters itself in ShellState, where handOver finds it to show the waiting line
 * and to close it.
 */
#include "shell/first.h"

#include "shell/about.h"
#include "shell/open_box.h"
#include "shell/quit.h"

namespace shell {

First::First(forms::Application& app, ShellState& state) : forms::Form(app), state_(state) {
  setBounds(0, 0, forms::kScreenRows, forms::kScreenCols);
  setBorder(forms::Border::None);
  setColours(forms::Black, forms::LightGrey);
  build(firstLayout());
  Label1 = &label("Label1");
  Label2 = &label("Label2");
  Label1->setBackground(forms::Cyan);
  Label1->setForeground(forms::Black);

  forms::Menu& zFile = addMenu("zFile", "F&ile");
  zOpen = &zFile.addItem("zOpen", "&Editor");
  zFile.addSeparator("Sep3");
  zExit = &zFile.addItem("zExit", "E&xit to DOS");
  zFile.addSeparator("zSep5");
  zAbout = &zFile.addItem("zAbout", "A&bout");

  onLoad = [this] { FirstLoad(); };
  zOpen->onClick = [this] { zOpenClick(); };
  zExit->onClick = [this] { ExitToDos(state_); };
  onInterrupt = zExit->onClick;
  zAbout->onClick = [this] { ShowAbout(state_); };
  onHelp = [this] { state_.session.commands.showHelp(firstHelp()); };
  state_.first.enter(*this);
}

First::~First() {
  // A newer start screen may already have taken the place.
  state_.first.leave(*this);
}

void First::FirstLoad() {
  // The flag lives in the shared state, not in the form, so a second start screen does not request
  // the size again.
  if (!state_.ScreenModeSet) {
    app().requestScreenSize();
    state_.ScreenModeSet = true;
  }
  app().setMenuColours(forms::Cyan, forms::Black);
  app().show(*this);
  zOpenClick();
}

void First::zOpenClick() {
  OpenBox& box = app().create<OpenBox>(app(), state_);
  app().showModal(box);
}

}  // namespace shell
