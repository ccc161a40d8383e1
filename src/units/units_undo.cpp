// Undo and Redo in the unit editor, where the user's steps end, and what the window shows of a
// step undone or redone in any editor.

#include "data/rows.h"
#include "units/units.h"

namespace units {

void Units::endStep() {
  state_.history.endStep(state_.tables, app::Editor::Units);
}

app::History::ActionScope Units::userAction() {
  return {state_.history, state_.tables, app::Editor::Units};
}

app::History::DisplayScope Units::display() {
  return {state_.history, state_.tables, app::Editor::Units};
}

void Units::showStep(const app::Step& step) {
  for (const auto& change : step.units)
    ListUnits->setItem(change.slot - 1,
                       data::unitListRow(state_.tables.units[change.slot], change.slot));
  if (!step.weapons.empty()) refreshWeaponSide();
  const int shown = selectedSlot();
  const bool shownChanged = app::changesSlot(step.units, shown);
  if (step.editor == app::Editor::Units && !step.units.empty() && !shownChanged) {
    ListUnits->setSelected(step.units.front().slot - 1);  // its click shows the unit
  } else if (shownChanged) {
    showUnit(shown);
  }
  // The focused box takes its new text as the one it was entered with.
  for (int i = 0; i < kBoxes; ++i)
    if (focused() == Text[i]) Text_GotFocus(i);
}

}  // namespace units
