#include "shell/quit.h"

#include "app/save_file.h"
#include "forms/application.h"
#include "shell/first.h"

namespace shell {

namespace {

void closeIfShowing(forms::Application& app, forms::Form* window) {
  if (window != nullptr && app.isShowing(*window)) app.close(*window);
}

bool hasUnsavedUnits(const app::RunState& state) {
  return state.units.form() != nullptr && state.app.isShowing(*state.units.form()) &&
         state.changes.hasUnsavedChanges();
}

// Offers to save; false when the user cancels or the save fails (then nothing may close).
bool offerSave(app::RunState& state, const std::string& title) {
  const forms::MessageResult answer =
      state.app.messageBox(title, "Do you wish to save first?", forms::MessageButtons::YesNoCancel);
  if (answer == forms::MessageResult::Cancel) return false;
  if (answer == forms::MessageResult::Yes) {
    if (!app::SaveObFile(state)) return false;
    state.changes.markSaved();
  }
  return true;
}

void closeEditing(app::RunState& state) {
  forms::Application& app = state.app;
  closeIfShowing(app, state.units.form());
  closeIfShowing(app, state.weapons.form());
  closeIfShowing(app, state.groups.form());
  closeIfShowing(app, state.first.form());
}

}  // namespace

void ExitToDos(app::RunState& state) {
  if (!state.ObDirectory.empty() && hasUnsavedUnits(state) &&
      !offerSave(state, "EXITING TO DOS!")) {
    return;
  }
  closeEditing(state);
  state.exitedToDos = true;
  state.app.quit();
}

void UnloadFile(app::RunState& state) {
  if (hasUnsavedUnits(state) && !offerSave(state, "UNLOADING FILE!")) return;
  closeEditing(state);
  First& first = state.app.create<First>(state.app, state);
  state.app.show(first);
}

std::string lastLine(const app::RunState& state) {
  if (!state.endNote.empty()) return state.endNote;
  return state.exitedToDos ? "Bye!" : "";
}

}  // namespace shell
