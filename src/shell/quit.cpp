#include "shell/quit.h"

#include "formations/groups.h"
#include "forms/application.h"
#include "shell/about.h"
#include "shell/first.h"
#include "shell/save_file.h"
#include "units/units.h"
#include "weapons/weapons.h"

namespace shell {

namespace {

void closeIfShowing(forms::Application& app, forms::Form* window) {
  if (window != nullptr && app.isShowing(*window)) app.close(*window);
}

bool hasUnsavedUnits(const RunState& state) {
  return state.units != nullptr && state.app.isShowing(*state.units) &&
         state.units->changesLabel().caption() == "1";
}

// Offers to save; false when the user cancels or the save fails (then nothing may close).
bool offerSave(RunState& state, const std::string& title) {
  const forms::MessageResult answer =
      state.app.messageBox(title, "Do you wish to save first?", forms::MessageButtons::YesNoCancel);
  if (answer == forms::MessageResult::Cancel) return false;
  if (answer == forms::MessageResult::Yes) {
    if (!SaveObFile(state)) return false;
    state.units->changesLabel().setCaption("0");
  }
  return true;
}

void closeEditing(RunState& state) {
  forms::Application& app = state.app;
  closeIfShowing(app, state.units);
  closeIfShowing(app, state.weapons);
  closeIfShowing(app, state.groups);
  closeIfShowing(app, state.first);
}

}  // namespace

void ExitToDos(RunState& state) {
  if (!state.ObDirectory.empty() && hasUnsavedUnits(state) &&
      !offerSave(state, "EXITING TO DOS!")) {
    return;
  }
  closeEditing(state);
  state.exitedToDos = true;
  state.app.quit();
}

void UnloadFile(RunState& state) {
  if (hasUnsavedUnits(state) && !offerSave(state, "UNLOADING FILE!")) return;
  closeEditing(state);
  First& first = state.app.create<First>(state.app, state);
  state.app.show(first);
}

void ShowAbout(RunState& state) {
  if (state.about != nullptr && state.app.isShowing(*state.about)) {
    state.app.show(*state.about);
    return;
  }
  About& about = state.app.create<About>(state.app, state);
  state.app.show(about);
}

std::string lastLine(const RunState& state) {
  return state.exitedToDos ? "Bye!" : "";
}

}  // namespace shell
