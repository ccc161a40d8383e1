#include "app/undo.h"

namespace app {

namespace {

bool restore(Session& session, Editor from, bool undo) {
  History& history = session.history;
  history.endStep(session.tables, from);
  const Step* step = undo ? history.undo(session.tables) : history.redo(session.tables);
  if (step == nullptr) return false;
  {
    const History::DisplayScope shown(history, session.tables, from);
    for (StepView* view : history.views()) view->showStep(*step);
  }
  // Last: showing runs the editors' own change handlers, which mark the data changed.
  if (history.matchesSaved(session.tables))
    session.changes.markSaved();
  else
    session.changes.markChanged();
  return true;
}

}  // namespace

void offerUndo(Session& session, forms::Menu& edit, forms::MenuItem& undo, forms::MenuItem& redo) {
  undo.setShortcut(kUndoKey);
  redo.setShortcut(kRedoKey);
  session.history.showIn(undo, redo);
  // Typing in a box is undoable before the box is left.
  edit.onOpen = [&session] { session.history.showAvailability(session.tables); };
}

bool undoStep(Session& session, Editor from) {
  return restore(session, from, true);
}

bool redoStep(Session& session, Editor from) {
  return restore(session, from, false);
}

}  // namespace app
