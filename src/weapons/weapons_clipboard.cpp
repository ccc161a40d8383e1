// Paste and Delete Weapon: the Edit menu of the weapon editor.

#include "data/text.h"
#include "weapons/weapons.h"
#include "weapons/weapons_keep.h"

namespace weapons {

void Weapons::pasteRecord() {
  const int slot = selectedSlot();
  if (slot == 0) return;
  markChanged();
  // A copied 255 (a file byte) is pasted as it is: the limit holds for the user's typing only.
  for (int i = kNameBox; i < kBoxes; ++i) {
    Text[i]->setText(keep_.clipboard.texts[i]);
    storeBox(i);
  }
  rebuildRow();
}

void Weapons::deleteRecord() {
  const int slot = selectedSlot();
  if (slot == 0) return;
  markChanged();
  // With nothing saved, the boxes' own change handling stores nothing; the explicit
  // stores below do.
  memory_.savedText.clear();
  for (int i = kFirstValueBox; i < kBoxes; ++i) {
    Text[i]->setText("0");
    storeBox(i);
  }
  Text[kNameBox]->setText("");
  storeBox(kNameBox);
  rebuildRow();
}

}  // namespace weapons
