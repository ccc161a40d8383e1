// Showing a formation: its values are put into the boxes and drop-downs, whose handlers store
// each value back; the member labels name the units, and the list row follows the name.

#include <string>

#include "data/codes.h"
#include "data/rows.h"
#include "data/text.h"
#include "formations/groups.h"

namespace formations {
namespace {

// The drop-down position of a stored code, or -1 (no entry) for a code the table lacks.
int entryOrNone(int code, int count) {
  return code >= 0 && code < count ? code : -1;
}

}  // namespace

void Groups::showSelected() {
  ListGroups_Click();
}

void Groups::ListGroups_Click() {
  showFormation(ListGroups->selected() + 1);
}

void Groups::showFormation(int n) {
  if (!data::FormationTable::isSlot(n)) return;
  // A copy: the handlers run by the assignments below store into the record as they go.
  const data::FormationRecord shown = session_.tables.formations[n];
  const bool wasDisplaying = displaying_;
  displaying_ = true;

  // A code without an entry shows an empty drop-down and is kept until the user picks.
  ListCombo[kNationalityDrop]->setSelected(entryOrNone(shown.Nationality, data::kNationalityCount));
  ListCombo[kTypeDrop]->setSelected(entryOrNone(shown.FormationType, data::kFormationTypeCount));
  Text[kNumberBox]->setText(data::decimal(shown.Number));
  Text[kNameBox]->setText(std::string(data::trimLeft(shown.Name.view())));
  for (int p = 1; p <= data::kMembers; ++p)
    Text[kFirstMemberBox + p - 1]->setText(data::decimal(shown.member(p)));
  for (int p = 1; p <= data::kMembers; ++p) {
    int unit = shown.member(p);
    memberLabel(p).setCaption(data::UnitTable::isSlot(unit)
                                  ? std::string(data::trim(session_.tables.units[unit].Name.view()))
                                  : std::string());
  }
  ListCombo[kAvailableDrop]->setSelected(data::datePositionOfCode(shown.AvailableDate).value_or(0));
  ListCombo[kUnavailableDrop]->setSelected(
      data::datePositionOfCode(shown.UnavailableDate).value_or(data::kDateCount - 1));

  displaying_ = wasDisplaying;
}

forms::Label& Groups::memberLabel(int place) {
  return *HelpLabel[kFirstMemberLabel + place - 1];
}

void Groups::setMemberLabel(int place, int value) {
  forms::Label& label = memberLabel(place);
  // 250..254 name no unit slot.
  if (data::UnitTable::isSlot(value) && value <= ListUnits->count())
    label.setCaption(ListUnits->item(value - 1));
  else
    label.setCaption("");
}

void Groups::rebuildRow() {
  const int s = selectedSlot();
  if (s == 0) return;
  ListGroups->setItem(s - 1,
                      data::formationRowFromNameText(Text[kNameBox]->text(),
                                                     session_.tables.formations[s].Nationality, s));
}

}  // namespace formations
