// "Show Member" in the formation editor: closing to show a member unit in the unit
// editor, and opening on a formation other than the first.

#include "app/beeps.h"
#include "formations/groups.h"

namespace formations {

void Groups::startAt(int slot) {
  if (data::FormationTable::isSlot(slot)) startSlot_ = slot;
}

void Groups::showMember() {
  const int slot = selectedSlot();
  int place = 1;
  for (int p = 1; p <= data::kMembers; ++p)
    if (app().focused() == Text[kFirstMemberBox - 1 + p]) place = p;
  const int unit = slot == 0 ? 0 : session_.tables.formations[slot].member(place);
  // An empty place (or a number that names no unit) has no unit to show.
  if (!data::UnitTable::isSlot(unit)) {
    app::BeepRefused(app());
    return;
  }
  session_.unitToShow = unit;
  closeWindow();
}

}  // namespace formations
