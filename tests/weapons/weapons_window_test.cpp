// Opening, showing and closing the weapon editor.

#include "weapons_window.h"
#include "data/rows.h"

namespace weapons_test {
namespace {

// Pins the state right after loading, which the other tests of the window build on.
TEST_F(WeaponWindow, OpensOnWeaponOneWithTheListFocusedAndNothingMarked) {
  weapons::Weapons& window = open();
  EXPECT_EQ(onTop<weapons::Weapons>(), &window);
  EXPECT_EQ(window.caption(), "Weapons");
  // One row for each of the slots 1 to 249, so a slot's row is slot - 1. The loop below samples
  // both ends and two rows between.
  ASSERT_EQ(window.ListWeapons->count(), 249);
  for (int slot : {1, 3, 200, 249}) {
    EXPECT_EQ(window.ListWeapons->item(slot - 1), data::weaponListRow(weapon(slot), slot));
  }
  EXPECT_EQ(window.ListWeapons->selected(), 0);
  EXPECT_EQ(app.focused(), window.ListWeapons);
  EXPECT_EQ(text(0), "1");
  EXPECT_EQ(text(1), std::string(data::trimLeft(weapon(1).Name.view())));
  EXPECT_EQ(text(2), std::to_string(weapon(1).WeaponClass));
  EXPECT_EQ(text(10), std::to_string(weapon(1).Range));
  EXPECT_EQ(text(13), std::to_string(weapon(1).ApSoftAttack));
  EXPECT_EQ(window.ChangeOccured->caption(), "NO");
  // The label is hidden and its caption serves as the change mark: NO until the first edit, then
  // YES.
  EXPECT_FALSE(window.ChangeOccured->visible());
  EXPECT_EQ(flag(), "0");
  EXPECT_TRUE(heard().empty());
}

// The second open() creates a new window and points w at it, so the first window's selection must
// not carry over through the session.
TEST_F(WeaponWindow, EveryOpeningShowsWeaponOneWhateverWasShownBefore) {
  open();
  clickRow(6);
  EXPECT_EQ(text(0), "7");
  closeWithButton();
  EXPECT_EQ(onTop<weapons::Weapons>(), nullptr);

  weapons::Weapons& again = open();
  EXPECT_EQ(again.ListWeapons->selected(), 0);
  EXPECT_EQ(text(0), "1");
  EXPECT_EQ(text(2), std::to_string(weapon(1).WeaponClass));
}

// The odd values are written into the tables before opening, because the window shows what it
// finds there.
TEST_F(WeaponWindow, ShowsEveryFieldInItsBoxAndBrowsingChangesNothing) {
  weapon(9).Name = "  Odd Gun";
  weapon(9).HePenetration = 255;  // a file byte the boxes would refuse
  weapon(9).HvapRange = 77;
  weapon(9).HeSoftAttack = 31;
  // Copied after those edits, so the comparison at the end sees only what browsing did.
  const data::Tables before = session.tables;
  open();
  clickRow(8);
  EXPECT_EQ(text(0), "9");
  // The stored name is two blanks, seven characters and six blanks of filler; without the leading
  // two, 13 remain.
  EXPECT_EQ(text(1), "Odd Gun      ") << "leading blanks go, the filler stays";
  EXPECT_EQ(text(5), "255");
  EXPECT_EQ(text(11), "77");
  EXPECT_EQ(text(12), "31");
  clickRow(199);
  EXPECT_EQ(text(1), "") << "a blank slot shows an empty name";
  // A row's number starts at column 20, so an empty name leaves 20 blanks before it.
  EXPECT_EQ(w->ListWeapons->item(199), std::string(20, ' ') + "#200");
  EXPECT_TRUE(session.tables == before);
  EXPECT_EQ(flag(), "0");
  EXPECT_TRUE(heard().empty());
}

TEST_F(WeaponWindow, ClosingWithTheButtonRefreshesTheUnitEditorOnlyAfterAChange) {
  open();
  // Selecting another weapon is not a change, so this closing counts as unchanged.
  clickRow(4);
  closeWithButton();
  EXPECT_EQ(closed, weapons::Closed::ByButtonUnchanged);
  EXPECT_FALSE(weapons::changesUnitEditor(*closed));

  open();
  focusBox(10);
  type("1");
  // The mark appears while typing, before the focus has left the box.
  EXPECT_EQ(w->ChangeOccured->caption(), "YES");
  closeWithButton();
  // closed still held the value of the first closing, so the different value proves that the
  // second one was reported.
  EXPECT_EQ(closed, weapons::Closed::ByButtonAfterChange);
  EXPECT_TRUE(weapons::changesUnitEditor(*closed));
  EXPECT_EQ(onTop<weapons::Weapons>(), nullptr);
}

// Nothing is edited here, yet closing by the menu counts as a change for the unit editor.
TEST_F(WeaponWindow, ClosingFromTheFileMenuAlwaysRefreshes) {
  open();
  // Alt+F opens the File menu and c picks its Close entry.
  key(forms::key::alt('f'));
  type("c");
  EXPECT_EQ(closed, weapons::Closed::ByMenu);
  EXPECT_TRUE(weapons::changesUnitEditor(*closed));
  EXPECT_EQ(onTop<weapons::Weapons>(), nullptr);
}

}  // namespace
}  // namespace weapons_test
