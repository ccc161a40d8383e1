#include "app/undo.h"

namespace app {

namespace {

bool restore(RunState& state, Editor from, bool undo) {
  History& history = state.history;
  history.endStep(state.tables, from);
  const Step* step = undo ? history.undo(state.tables) : history.redo(state.tables);
  if (step == nullptr) return false;
  {
    const History::DisplayScope shown(history, state.tables, from);
    for (StepView* view : history.views()) view->showStep(*step);
  }
  // Last: showing runs the editors' own change handlers, which mark the data changed.
  if (history.matchesSaved(state.tables))
    state.changes.markSaved();
  else
    state.changes.markChanged();
  return true;
}

}  // namespace

void offerUndo(RunState& state, forms::Menu& edit, forms::MenuItem& undo, forms::MenuItem& redo) {
  undo.setShortcut(kUndoKey);
  redo.setShortcut(kRedoKey);
  state.history.showIn(undo, redo);
  // Typing in a box is undoable before the box is left.
  edit.onOpen = [&state] { state.history.showAvailability(state.tables); };
}

bool undoStep(RunState& state, Editor from) {
  return restore(state, from, true);
}

bool redoStep(RunState& state, Editor from) {
  return restore(state, from, false);
}

}  // namespace app
