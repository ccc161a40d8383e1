// Copy, Paste and Delete Weapon, and when Paste Weapon is offered.

#include "weapons/weapons_keep.h"
#include "weapons_window.h"

namespace weapons_test {
namespace {

std::string padded(const std::string& text) {
  return text + std::string(15 - text.size(), ' ');
}

TEST_F(WeaponWindow, PasteLeavesTheClipboardTextsInTheBoxesAndStoresTheNumbers) {
  weapon(4).Name = "Mortar 81";
  weapon(4).WeaponClass = 12;
  weapon(4).Range = 140;
  weapon(4).HvapRange = 0;
  open();
  EXPECT_FALSE(w->zPasteWeapon->enabled()) << "nothing copied yet in this run";
  clickRow(3);
  edit('c');
  EXPECT_TRUE(w->zPasteWeapon->enabled());
  EXPECT_EQ(state.keeps.of<weapons::Keep>().clipboard.texts[1], padded("Mortar 81"));
  EXPECT_EQ(state.keeps.of<weapons::Keep>().clipboard.texts[2], padded("12"));
  EXPECT_EQ(state.keeps.of<weapons::Keep>().clipboard.texts[0], std::string(15, '\0'))
      << "the number is never copied";

  clickRow(199);
  edit('p');
  EXPECT_EQ(text(0), "200");
  EXPECT_EQ(w->ListWeapons->selected(), 199);
  EXPECT_EQ(text(1), padded("Mortar 81"));
  EXPECT_EQ(text(2), padded("12"));
  EXPECT_EQ(text(10), padded("140"));
  const data::WeaponRecord& pasted = weapon(200);
  EXPECT_EQ(pasted.Name.text(), padded("Mortar 81"));
  EXPECT_EQ(pasted.WeaponClass, 12);
  EXPECT_EQ(pasted.Range, 140);
  EXPECT_EQ(pasted.HvapRange, 0);
  EXPECT_EQ(pasted.Accuracy, weapon(4).Accuracy);
  EXPECT_EQ(pasted.ApSoftAttack, weapon(4).ApSoftAttack);
  EXPECT_EQ(w->ListWeapons->item(199), padded("Mortar 81") + "     #200");
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(w->ChangeOccured->caption(), "YES");
}

TEST_F(WeaponWindow, ACopied255IsPastedAsItIsNotAsAnotherBoxsText) {
  weapon(2).Range = 255;  // a file byte above what the boxes take
  open();
  clickRow(1);
  edit('c');
  clickRow(29);
  focusBox(1);  // the saved text is now a name
  tones.clear();
  edit('p');
  EXPECT_EQ(text(10), padded("255"));
  EXPECT_EQ(weapon(30).Range, 255);
  EXPECT_EQ(weapon(30).Name, weapon(2).Name);
  EXPECT_TRUE(heard().empty());

  // Entering and leaving the box only drops its filler blanks: the 255 stays, and the name
  // box's saved text never lands in it.
  focusBox(10);
  EXPECT_EQ(text(10), "255");
  EXPECT_EQ(state.keeps.of<weapons::Keep>().memory.savedText, "255");
  key(forms::key::Tab);
  EXPECT_EQ(text(10), "255");
  EXPECT_EQ(weapon(30).Range, 255);
  EXPECT_TRUE(heard().empty());

  // Pasted into the box that has the focus, it survives leaving the box as well.
  clickRow(30);
  focusBox(10);
  ASSERT_NE(text(10), "255");
  edit('p');
  key(forms::key::Tab);
  EXPECT_EQ(text(10), "255");
  EXPECT_EQ(weapon(31).Range, 255);
  EXPECT_TRUE(heard().empty());
}

TEST_F(WeaponWindow, DeleteClearsTheWeaponButKeepsItsNumber) {
  open();
  clickRow(2);
  focusBox(10);  // a box with text: later showings would store back
  edit('d');
  EXPECT_EQ(text(0), "3");
  EXPECT_EQ(text(1), "");
  for (int i = 2; i < weapons::kBoxes; ++i) EXPECT_EQ(text(i), "0") << "box " << i;
  const data::WeaponRecord& deleted = weapon(3);
  EXPECT_TRUE(deleted.Name.isBlank());
  EXPECT_EQ(deleted.WeaponClass, 0);
  EXPECT_EQ(deleted.Range, 0);
  EXPECT_EQ(deleted.ApSoftAttack, 0);
  EXPECT_EQ(deleted.Number, 3);
  EXPECT_EQ(w->ListWeapons->item(2), std::string(20, ' ') + "#3");
  EXPECT_EQ(state.keeps.of<weapons::Keep>().memory.savedText, "");
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(w->ChangeOccured->caption(), "YES");

  // Right after Delete the name box takes a new name.
  focusBox(1);
  type("Howitzer");
  EXPECT_EQ(weapon(3).Name.text(), padded("Howitzer"));
  EXPECT_EQ(w->ListWeapons->item(2), padded("Howitzer") + "     #3");
}

TEST_F(WeaponWindow, PasteWeaponIsOfferedAtOpeningExactlyWhenTheCopiedClassIsNotZero) {
  weapon(5).WeaponClass = 0;
  open();
  clickRow(4);
  edit('c');
  EXPECT_TRUE(w->zPasteWeapon->enabled()) << "within the opening, Copy enables it";
  closeWithButton();

  open();
  EXPECT_FALSE(w->zPasteWeapon->enabled()) << "a copied class of 0 offers nothing";
  clickRow(0);
  ASSERT_NE(weapon(1).WeaponClass, 0);
  edit('c');
  closeWithButton();

  open();
  EXPECT_TRUE(w->zPasteWeapon->enabled());
}

}  // namespace
}  // namespace weapons_test
