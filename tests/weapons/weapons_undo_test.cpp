// Undo and Redo in the weapon editor, and of a weapon step from the unit editor.

#include "app/undo.h"
#include "data/rows.h"
#include "support/unit_editor_driver.h"
#include "weapons_window.h"

namespace weapons_test {
namespace {

// Adds an undo history to the window fixture. Its open() hides the base one, so tests written on
// this class start with a history that matches the loaded tables.
class WeaponsUndoTest : public WeaponWindow {
 protected:
  // The unit editor's load starts the history of the file; here the window's opening does.
  weapons::Weapons& open() {
    // Comes before the window opens and after the fixture's constructor has loaded the file, so
    // the loaded tables are the state that undo can go back to.
    session.history.reset(session.tables);
    return WeaponWindow::open();
  }
  // Replaces the box's text and leaves the box, which makes the step.
  void replaceIn(int i, const std::string& text) {
    replaceText(*w->Text[i], text);
    key(forms::key::Tab);
  }
};

// Makes two steps on weapon 3, name then accuracy, and takes them back in reverse. List rows count
// from 0 and weapon slots from 1, so row 2 is weapon 3.
TEST_F(WeaponsUndoTest, EachLeftBoxIsAStepAndUndoShowsItsWeaponInTheList) {
  open();
  const data::WeaponRecord third = weapon(3);
  const std::string row = w->ListWeapons->item(2);
  clickRow(2);
  replaceIn(weapons::kNameBox, "Flak 88");
  replaceIn(9, "77");  // Accuracy
  ASSERT_EQ(weapon(3).Accuracy, 77);
  // Moves the selection away, so that undo has to bring weapon 3 back into view by itself.
  clickRow(10);

  undo();
  EXPECT_EQ(weapon(3).Accuracy, third.Accuracy);
  EXPECT_EQ(w->ListWeapons->selected(), 2);
  EXPECT_EQ(text(9), std::to_string(third.Accuracy));
  // The name step is still applied, so the file still counts as changed.
  EXPECT_EQ(flag(), "1");
  undo();
  EXPECT_TRUE(weapon(3) == third);
  EXPECT_EQ(w->ListWeapons->item(2), row);
  EXPECT_EQ(text(weapons::kNameBox), std::string(data::trimLeft(third.Name.view())));
  // With both steps undone the flag clears and Undo is greyed.
  EXPECT_EQ(flag(), "0");
  EXPECT_FALSE(w->zUndo->enabled());

  redo();
  // Only the first step returns. The seven characters of the name are filled with eight blanks to
  // the stored 15.
  EXPECT_EQ(weapon(3).Name.text(), data::padTo15("Flak 88"));
  EXPECT_EQ(w->ListWeapons->item(2), data::weaponListRow(weapon(3), 3));
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(w->ChangeOccured->caption(), "YES");
}

// Pastes weapon 1 over weapon 2 and clears weapon 3, then expects two undos to restore both
// records whole.
TEST_F(WeaponsUndoTest, APasteAndADeleteAreOneStepEach) {
  open();
  const data::WeaponRecord second = weapon(2);
  const data::WeaponRecord third = weapon(3);
  // Opening selects weapon 1, so no row has to be clicked before copying.
  edit('c');  // weapon 1
  clickRow(1);
  edit('p');
  clickRow(2);
  edit('d');
  ASSERT_EQ(weapon(3).Accuracy, 0);

  undo();
  EXPECT_TRUE(weapon(3) == third);
  EXPECT_EQ(text(9), std::to_string(third.Accuracy));
  // This undo goes through the Edit menu, the one before through the undo() helper; both work on
  // the same history.
  edit('u');
  EXPECT_TRUE(weapon(2) == second);
  EXPECT_EQ(w->ListWeapons->selected(), 1);
  EXPECT_EQ(w->ListWeapons->item(1), data::weaponListRow(second, 2));
  // Two undos reach the unchanged state, so the copy itself made no step.
  EXPECT_EQ(flag(), "0");
  edit('r');
  EXPECT_EQ(weapon(2).Name, weapon(1).Name);
  // A paste takes over the values but not the slot number: weapon 2 keeps 2.
  EXPECT_EQ(weapon(2).Number, 2);
}

// Starts from the unit editor, with the weapon editor opened from it as a modal window.
class WeaponFromUnitsUndo : public ::testing::Test, protected testing_support::UnitEditorDriver {};

TEST_F(WeaponFromUnitsUndo, AWeaponRenamedInTheWeaponEditorIsUndoneFromTheUnitEditor) {
  const int slot = session.tables.units[1].weapon(1);
  // The slot is used as an index below and slot - 1 as a list row, so a unit without a valid
  // weapon here must stop the test.
  ASSERT_TRUE(data::WeaponTable::isSlot(slot));
  const data::WeaponRecord before = session.tables.weapons[slot];
  const std::string row = u->ListWeapons->item(slot - 1);
  const std::string label = u->HelpLabel[5]->caption();
  // The steps are lambdas that only queue input, because the modal window is open while they run
  // and is closed by the last one.
  inModal<weapons::Weapons>(
      'w', {
               [&](weapons::Weapons& w) { queueClickRow(*w.ListWeapons, slot - 1); },
               [&](weapons::Weapons& w) {
                 queueClick(*w.Text[weapons::kNameBox], 15);
                 // Fifteen backspaces empty the box even when the name fills its full length.
                 for (int n = 0; n < 15; ++n) term.key(forms::key::Backspace);
                 term.type("Renamed Gun");
                 queueClick(*w.Buttons, 2);
               },
           });
  // Checks that the rename reached the unit editor's label before undo is tried; otherwise the
  // later comparisons would pass without proving anything.
  ASSERT_EQ(u->HelpLabel[5]->caption(), data::padTo15("Renamed Gun"));
  ASSERT_TRUE(u->zUndo->enabled());

  term.key(app::kUndoKey);
  app.pump();
  // Compares the whole record, so a field changed by accident would show as well as the name.
  EXPECT_TRUE(session.tables.weapons[slot] == before);
  EXPECT_EQ(u->ListWeapons->item(slot - 1), row);
  EXPECT_EQ(u->HelpLabel[5]->caption(), label);
  EXPECT_EQ(u->ListUnits->selected(), 0) << "the unit editor keeps its unit";
  EXPECT_EQ(u->ChangesLabel->caption(), "0");

  term.key(app::kRedoKey);
  app.pump();
  EXPECT_EQ(u->HelpLabel[5]->caption(), data::padTo15("Renamed Gun"));
  EXPECT_EQ(u->ChangesLabel->caption(), "1");
}

}  // namespace
}  // namespace weapons_test
