// Copy, paste and delete of a unit. They work on the boxes and drop-downs only; the change and
// click handlers store into the selected unit with every editing rule.

#include "data/text.h"
#include "units/units.h"
#include "units/units_keep.h"

namespace units {

void Units::pasteRecord() {
  markChanged();
  // The number box is not pasted: the unit keeps its slot.
  const app::UnitClipboard& clip = keep_.clipboard;
  for (int i = kNumberBox + 1; i < kBoxes; ++i) Text[i]->setText(clip.texts[i]);
  pasteDropDowns();
}

void Units::deleteRecord() {
  // Nationality and number stay; everything else becomes 0, the name blank.
  markChanged();
  for (int i = kNumberBox + 1; i < kBoxes; ++i) Text[i]->setText("0");
  for (int k : {kClassDrop, kAvailableDrop, kUnavailableDrop}) ListCombo[k]->setSelected(0);
  Text[kNameBox]->setText("");
}

}  // namespace units
