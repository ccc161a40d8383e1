// Undo and Redo in the formation editor, where the user's steps end, and what the window
// shows of a step undone or redone here.

#include "data/rows.h"
#include "formations/groups.h"

namespace formations {

void Groups::afterUndo() {
  // The window hands its flag to the run's when it closes; after an undo both follow the data.
  if (session_.changes.hasUnsavedChanges())
    changed_.markChanged();
  else
    changed_.markSaved();
}

void Groups::showStep(const app::Step& step) {
  for (const auto& change : step.formations)
    ListGroups->setItem(change.slot - 1, data::formationListRow(
                                             session_.tables.formations[change.slot], change.slot));
  // The unit list and the member labels name units.
  for (const auto& change : step.units)
    ListUnits->setItem(change.slot - 1,
                       data::unitListRow(session_.tables.units[change.slot], change.slot));
  const int shown = selectedSlot();
  const bool shownChanged = app::changesSlot(step.formations, shown);
  if (!shownChanged && step.editor == app::Editor::Formations && !step.formations.empty())
    ListGroups->setSelected(step.formations.front().slot - 1);  // its click shows it
  else if (shownChanged || !step.units.empty())
    showFormation(shown);
  reenterFocusedBox();
}

}  // namespace formations
