// Copy, paste and delete of a unit. They work on the boxes and drop-downs only; the change and
// click handlers store into the selected unit with every editing rule.

#include "data/text.h"
#include "units/units.h"

namespace units {

void Units::copyUnit() {
  app::UnitClipboard& clip = state_.unitClipboard;
  for (int i = 1; i < kBoxes; ++i) clip.texts[i] = data::padTo15(Text[i]->text());
  for (int k = 0; k < kDropDowns; ++k)
    clip.positions[k] = static_cast<std::int16_t>(ListCombo[k]->selected());
  zPasteSlot->setEnabled(true);
}

void Units::pasteUnit() {
  markChanged();
  // The number box is not pasted: the unit keeps its slot.
  const app::UnitClipboard& clip = state_.unitClipboard;
  for (int i = 1; i < kBoxes; ++i) Text[i]->setText(clip.texts[i]);
  for (int k = 0; k < kDropDowns; ++k) ListCombo[k]->setSelected(clip.positions[k]);
}

void Units::deleteUnit() {
  // Nationality and number stay; everything else becomes 0, the name blank.
  markChanged();
  for (int i = 1; i < kBoxes; ++i) Text[i]->setText("0");
  for (int k = 0; k < 3; ++k) ListCombo[k]->setSelected(0);
  Text[kNameBox]->setText("");
}

}  // namespace units
