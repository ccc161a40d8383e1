/*
 * Ends the program or goes back to the start screen. Both paths settle unsaved changes first and
 * close windows only after that, so a cancelled prompt or failed save returns with the windows
 * still open.
 */
#include "shell/quit.h"

#include "app/save_file.h"
#include "forms/application.h"
#include "shell/first.h"

namespace shell {

namespace {

void closeIfShowing(forms::Application& app, forms::Form* window) {
  if (window != nullptr && app.isShowing(*window)) app.close(*window);
}

// Offers to save; false when the user cancels or the save fails (then nothing may close).
bool offerSave(ShellState& state, const std::string& title) {
  const forms::MessageResult answer =
      state.app.messageBox(title, "Do you wish to save first?", forms::MessageButtons::YesNoCancel);
  if (answer == forms::MessageResult::Cancel) return false;
  if (answer == forms::MessageResult::Yes) {
    // Returning before markSaved keeps the changes marked when the save fails.
    if (!app::SaveObFile(state.session)) return false;
    state.session.changes.markSaved();
  }
  // Reached after a good save and also after No, which lets the caller go on with the changes
  // unsaved.
  return true;
}

void closeEditing(ShellState& state) {
  forms::Application& app = state.app;
  // The unit editor takes a window open over it along.
  closeIfShowing(app, state.session.editingWindow.form());
  closeIfShowing(app, state.first.form());
}

}  // namespace

void ExitToDos(ShellState& state) {
  // With no directory chosen the prompt is skipped and the program quits directly.
  if (!state.session.ObDirectory.empty() && state.session.hasUnsavedChanges() &&
      !offerSave(state, "EXITING TO DOS!")) {
    return;
  }
  closeEditing(state);
  state.exitedToDos = true;
  state.app.quit();
}

void UnloadFile(ShellState& state) {
  if (state.session.hasUnsavedChanges() && !offerSave(state, "UNLOADING FILE!")) return;
  closeEditing(state);
  First& first = state.app.create<First>(state.app, state);
  state.app.show(first);
}

std::string lastLine(const ShellState& state) {
  // The end note wins over "Bye!" when both are set.
  if (!state.endNote.empty()) return state.endNote;
  return state.exitedToDos ? "Bye!" : "";
}

}  // namespace shell
