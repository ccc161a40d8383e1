// Paste and Delete Formation, through the formation clipboard of the run.

#include "data/text.h"
#include "formations/groups.h"
#include "formations/groups_keep.h"

namespace formations {

// The boxes and drop-downs are assigned; their own handlers store the values.
void Groups::pasteRecord() {
  if (selectedSlot() == 0) return;
  const app::FormationClipboard clip = keep_.clipboard;
  markChanged();
  pasteDropDowns();
  // A copied 255 (a file byte) is pasted as it is: the limit holds for the user's typing only.
  for (int i = kNameBox; i < kBoxes; ++i) Text[i]->setText(clip.texts[i]);
}

// The slot keeps its number and its nationality.
void Groups::deleteRecord() {
  if (selectedSlot() == 0) return;
  for (int i = kFirstMemberBox; i < kBoxes; ++i) Text[i]->setText("0");
  for (int j : {kAvailableDrop, kUnavailableDrop, kTypeDrop}) ListCombo[j]->setSelected(0);
  Text[kNameBox]->setText("");
  rebuildRow();
  markChanged();
}

}  // namespace formations
