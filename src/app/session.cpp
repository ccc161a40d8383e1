/*
 * Combines the run's changes flag with one lent by another window, which counts only while both
 * that window and the editing window are showing.
 */
#include "app/session.h"

#include "forms/application.h"
#include "forms/file_system.h"

namespace app {

bool Session::hasUnsavedChanges() const {
  const forms::Form* editing = editingWindow.form();
  if (editing == nullptr || !app.isShowing(*editing)) return false;
  // The holder and its flag are set and cleared together, so testing the holder covers both.
  return changes.hasUnsavedChanges() ||
         (changesHolder_ != nullptr && app.isShowing(*changesHolder_) &&
          heldChanges_->hasUnsavedChanges());
}

std::filesystem::path Session::obDirectoryPath() const {
  return forms::pathFromText(ObDirectory);
}

std::filesystem::path Session::obFilePath() const {
  return forms::pathFromText(ObDirectory + ObFileName);
}

void Session::holdChanges(const forms::Form& window, const ChangesFlag& flag) {
  changesHolder_ = &window;
  heldChanges_ = &flag;
}

void Session::releaseChanges(const forms::Form& window) {
  // A late release must not drop the flag of a window that took over since.
  if (changesHolder_ != &window) return;
  changesHolder_ = nullptr;
  heldChanges_ = nullptr;
}

}  // namespace app
