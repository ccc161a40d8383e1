#include "app/session.h"

#include "forms/application.h"

namespace app {

bool Session::hasUnsavedChanges() const {
  const forms::Form* editing = editingWindow.form();
  if (editing == nullptr || !app.isShowing(*editing)) return false;
  return changes.hasUnsavedChanges() ||
         (changesHolder_ != nullptr && app.isShowing(*changesHolder_) &&
          heldChanges_->hasUnsavedChanges());
}

void Session::holdChanges(const forms::Form& window, const ChangesFlag& flag) {
  changesHolder_ = &window;
  heldChanges_ = &flag;
}

void Session::releaseChanges(const forms::Form& window) {
  if (changesHolder_ != &window) return;
  changesHolder_ = nullptr;
  heldChanges_ = nullptr;
}

}  // namespace app
