// Undo and Redo in the weapon editor, where the user's steps end, and what the window shows of
// a step undone or redone here.

#include "data/rows.h"
#include "weapons/weapons.h"

namespace weapons {

void Weapons::endStep() {
  state_.history.endStep(state_.tables, app::Editor::Weapons);
}

app::History::ActionScope Weapons::userAction() {
  return {state_.history, state_.tables, app::Editor::Weapons};
}

app::History::DisplayScope Weapons::display() {
  return {state_.history, state_.tables, app::Editor::Weapons};
}

void Weapons::showStep(const app::Step& step) {
  if (step.weapons.empty()) return;
  for (const auto& change : step.weapons)
    ListWeapons->setItem(change.slot - 1,
                         data::weaponListRow(state_.tables.weapons[change.slot], change.slot));
  // The unit editor shows the weapons anew when this window closes.
  changed_.markChanged();
  const int shown = selectedSlot();
  const bool shownChanged = app::changesSlot(step.weapons, shown);
  if (shownChanged)
    showWeapon(shown);
  else if (step.editor == app::Editor::Weapons)
    ListWeapons->setSelected(step.weapons.front().slot - 1);  // its click shows the weapon
  for (int i = 0; i < kBoxes; ++i)
    if (focused() == Text[i]) Text_GotFocus(i);
}

}  // namespace weapons
