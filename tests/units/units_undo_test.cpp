/*
 * Drives the unit editor with keys, clicks and menu letters, and checks after undo and redo that
 * the session tables, the texts and rows on screen, and the changes flag agree. A test that needs
 * a known starting value patches the OB file before open(), because opening loads it. An edit then
 * goes through a box, a drop-down or the Edit menu, and leave() ends the visit to a box. The flag
 * compares data rather than counting edits, so it can drop back to "0" through undo or redo.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/undo.h"
#include "data/layout.h"
#include "data/load.h"
#include "data/rows.h"
#include "data/text.h"
#include "units_window.h"

namespace units_test {
namespace {

namespace at = data::offset;

class UnitsUndoTest : public UnitWindow {
 protected:
  void leave() { key(forms::key::Tab); }
  // Undo and Redo offered exactly as given.
  void expectOffered(bool undo, bool redo) const {
    EXPECT_EQ(u->zUndo->enabled(), undo);
    EXPECT_EQ(u->zRedo->enabled(), redo);
  }
  // The focus is set directly, so the key goes to the drop-down. The call needs its qualifier
  // because the parameter key hides the member function of that name.
  void pick(int dropDown, int key) {
    u->setFocus(*u->ListCombo[dropDown]);
    UnitWindow::key(key);
  }
};

// The refused 300 must not be recorded. If the second visit were a step of its own, the single
// undo below would stop at 50 instead of reaching 12.
TEST_F(UnitsUndoTest, TypingInABoxIsOneStepAndTypingRevertedAbove254IsNone) {
  patch(at::cost(1), 12);
  open();
  expectOffered(false, false);
  replaceIn(1, "50");
  leave();
  replaceIn(1, "300");  // 300 puts back the 50 the box had on entry
  leave();
  ASSERT_EQ(unit(1).Cost, 50);
  expectOffered(true, false);

  undo();
  EXPECT_EQ(unit(1).Cost, 12);
  EXPECT_EQ(text(1), "12");
  EXPECT_EQ(flag(), "0");
  expectOffered(false, true);

  redo();
  EXPECT_EQ(unit(1).Cost, 50);
  EXPECT_EQ(text(1), "50");
  EXPECT_EQ(flag(), "1");
  expectOffered(true, false);
}

// No leave() comes before the undo here, so the edit is still open in the focused box when it is
// undone.
TEST_F(UnitsUndoTest, UndoInTheMiddleOfAnEditUndoesThatEditAndTheBoxRefillsWithTheUndoneText) {
  patch(at::cost(1), 12);
  open();
  replaceIn(1, "77");
  undo();
  EXPECT_EQ(unit(1).Cost, 12);
  EXPECT_EQ(text(1), "12");
  EXPECT_EQ(app.focused(), u->Text[1]);
  // Emptied and left, the box comes back with what it showed after the undo.
  key(forms::key::ShiftHome);
  key(forms::key::Backspace);
  leave();
  // Getting 77 here would mean that the undo had changed the box but not the text kept for
  // refilling it.
  EXPECT_EQ(text(1), "12");
  EXPECT_EQ(unit(1).Cost, 12);
}

TEST_F(UnitsUndoTest, TheHeatRaiseBelongsToTheStepThatRaisedIt) {
  open();
  const int ap = unit(1).armorVsAp(1);
  const int heat = unit(1).armorVsHeat(1);
  // Keeps the typed value within what a box takes: heat is at most 199, so heat + 30 is at most
  // 229, below the limit of 254.
  ASSERT_LT(heat, 200);
  // An AP value above the HEAT value pulls HEAT up with it. One entry therefore changes two
  // fields, and a single undo has to restore both.
  replaceIn(units::kFirstApBox, std::to_string(heat + 30));
  leave();
  ASSERT_EQ(unit(1).armorVsHeat(1), heat + 30);

  undo();
  EXPECT_EQ(unit(1).armorVsAp(1), ap);
  EXPECT_EQ(unit(1).armorVsHeat(1), heat);
  EXPECT_EQ(text(units::kFirstApBox), std::to_string(ap));
  EXPECT_EQ(text(units::kFirstHeatBox), std::to_string(heat));
  EXPECT_EQ(flag(), "0");
  redo();
  EXPECT_EQ(unit(1).armorVsAp(1), heat + 30);
  EXPECT_EQ(unit(1).armorVsHeat(1), heat + 30);
  EXPECT_EQ(text(units::kFirstHeatBox), std::to_string(heat + 30));
}

TEST_F(UnitsUndoTest, ARefilledBoxIsPartOfItsStepAndARefillAloneIsNoStep) {
  patch(at::men(1), 12);
  open();
  replaceIn(2, "");
  hover(49, 79);  // the background refills the emptied box
  ASSERT_EQ(text(2), "12");
  // The caret goes behind the refilled "12", so typing 5 gives 125. Emptying, refilling and typing
  // happen in one visit and count as one step.
  key(forms::key::End);
  type("5");
  leave();
  ASSERT_EQ(unit(1).Men, 125);

  replaceIn(2, "");
  leave();  // refilled on leaving: the unit is as it was
  ASSERT_EQ(unit(1).Men, 125);
  // One undo goes from 125 to 12. Had the second visit, emptied and refilled with 125, been
  // recorded, this undo would leave 125.
  undo();
  EXPECT_EQ(unit(1).Men, 12);
  EXPECT_EQ(text(2), "12");
  expectOffered(false, true);
}

TEST_F(UnitsUndoTest, APickIsAStepAndItsListRowFollows) {
  patch(at::unitNationality(1), 2);
  open();
  const std::string row = u->ListUnits->item(0);
  pick(3, forms::key::Down);
  ASSERT_EQ(unit(1).Nationality, 3);
  // Makes sure the row text depends on the nationality; otherwise the row check after the undo
  // would pass without proving anything.
  ASSERT_NE(u->ListUnits->item(0), row);

  undo();
  EXPECT_EQ(unit(1).Nationality, 2);
  EXPECT_EQ(u->ListCombo[3]->selected(), 2);
  EXPECT_EQ(u->ListUnits->item(0), row);
  EXPECT_EQ(flag(), "0");
  redo();
  EXPECT_EQ(unit(1).Nationality, 3);
  EXPECT_EQ(u->ListCombo[3]->selected(), 3);
  EXPECT_EQ(flag(), "1");
}

// Rows count from 0 and units from 1, so row 1 is unit 2 and row 2 is unit 3. Copying is no step:
// two undos, for the delete and the paste, use up the history.
TEST_F(UnitsUndoTest, APasteAndADeleteAreOneStepEachAndUndoShowsTheirUnit) {
  open();
  const data::UnitRecord second = unit(2);
  const data::UnitRecord third = unit(3);
  edit('c');  // unit 1
  clickUnitRow(1);
  edit('p');
  clickUnitRow(2);
  edit('d');
  ASSERT_EQ(unit(3).Cost, 0);
  // Moves the selection away, so the checks below can tell whether undo brings unit 3 back into
  // view.
  clickUnitRow(9);

  undo();  // the delete: unit 3 is selected and shown again
  EXPECT_TRUE(unit(3) == third);
  EXPECT_EQ(u->ListUnits->selected(), 2);
  EXPECT_EQ(text(units::kNumberBox), "3");
  EXPECT_EQ(text(units::kNameBox), std::string(data::trimLeft(third.Name.view())));
  EXPECT_EQ(u->ListUnits->item(2), data::unitListRow(third, 3));
  // The paste into unit 2 is still in place, so the data still differs from the file.
  EXPECT_EQ(flag(), "1");

  edit('u');  // the paste, from the menu
  EXPECT_TRUE(unit(2) == second);
  EXPECT_EQ(u->ListUnits->selected(), 1);
  EXPECT_EQ(text(units::kCostBox), std::to_string(second.Cost));
  EXPECT_EQ(flag(), "0");
  expectOffered(false, true);

  edit('r');
  EXPECT_EQ(unit(2).Cost, unit(1).Cost);
  EXPECT_EQ(flag(), "1");
}

// The cost goes 12, 20, 30, back to 20 by undo, then 40. The step to 30 is gone: redo leaves 40,
// and the undos lead through 20 to 12.
TEST_F(UnitsUndoTest, ANewStepAfterAnUndoDropsTheUndoneSteps) {
  patch(at::cost(1), 12);
  open();
  replaceIn(1, "20");
  leave();
  replaceIn(1, "30");
  leave();
  undo();
  replaceIn(1, "40");
  leave();
  expectOffered(true, false);
  redo();
  EXPECT_EQ(unit(1).Cost, 40);
  undo();
  EXPECT_EQ(unit(1).Cost, 20);
  undo();
  EXPECT_EQ(unit(1).Cost, 12);
}

TEST_F(UnitsUndoTest, SaveKeepsTheHistoryAndTheFlagFollowsTheSavedData) {
  patch(at::cost(1), 12);
  open();
  replaceIn(1, "20");
  leave();
  key(forms::key::alt('s'));
  ASSERT_EQ(byteAt(at::cost(1)), 20);
  ASSERT_EQ(flag(), "0");

  undo();
  EXPECT_EQ(unit(1).Cost, 12);
  // The file now holds 20, so the 12 that was loaded at first counts as a change.
  EXPECT_EQ(flag(), "1") << "undone past the save";
  redo();
  EXPECT_EQ(flag(), "0") << "back at the saved data";
}

TEST_F(UnitsUndoTest, ReloadStartsANewHistory) {
  open();
  replaceIn(1, "20");
  leave();
  ASSERT_TRUE(u->zUndo->enabled());
  reopen("OBPZ");
  expectOffered(false, false);
  // Taken after the reload. A step left over from the earlier window would change these tables in
  // the undo or redo below.
  const data::Tables loaded = session.tables;
  undo();
  redo();
  EXPECT_TRUE(session.tables == loaded);
  EXPECT_EQ(flag(), "0");
}

TEST_F(UnitsUndoTest, UndoWithNothingToUndoChangesNothing) {
  open();
  const data::Tables loaded = session.tables;
  expectOffered(false, false);
  focusBox(1);
  undo();
  redo();
  // Tries the menu's undo as well, with the same result: no change, no tone and the focus still in
  // the box.
  edit('u');
  EXPECT_TRUE(session.tables == loaded);
  EXPECT_EQ(flag(), "0");
  EXPECT_EQ(app.focused(), u->Text[1]);
  EXPECT_TRUE(tones.tones.empty());
}

// Random steps of every kind: undoing them all gives the file as loaded (and shown), redoing
// them all the tables as the steps left them.
TEST_F(UnitsUndoTest, UndoingEveryStepGivesTheLoadedTablesAndRedoingThemTheEditedOnes) {
  open();
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Showing a unit drops the leading blanks of its name and raises a HEAT value below its AP
    // value, and is no step: every unit is shown once first.
    data::Tables loaded = data::loadObFile(dir / "OBPZ");
    // Applies to the expected tables what showing a unit does to the session, and shows that unit
    // in the same pass. Without this, undoing everything could not compare equal to the plain
    // file.
    for (int s = 1; s <= data::kUnitSlots; ++s) {
      data::UnitRecord& shown = loaded.units[s];
      shown.Name = data::padTo15(data::trimLeft(shown.Name.view()));
      for (int f = 1; f <= data::kFacings; ++f)
        shown.armorVsHeat(f) = std::max(shown.armorVsHeat(f), shown.armorVsAp(f));
      u->ListUnits->setSelected(s - 1);
    }
    clickUnitRow(0);
    ASSERT_TRUE(session.tables == loaded);
    ASSERT_FALSE(u->zUndo->enabled());

    std::mt19937 random(seed);
    // Gives a number from 0 to n - 1.
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int action = 0; action < 40; ++action) {
      switch (below(6)) {
        case 0:
          clickUnitRow(below(30));
          break;
        case 1:
        case 2: {
          // Box 0 is left out; the result runs from 1 to kBoxes - 1.
          const int box = 1 + below(units::kBoxes - 1);
          // Numbers reach 259, so 255 to 259 also exercise the refusal of values above 254 in the
          // random run.
          replaceIn(box, box == units::kNameBox ? "Unit " + std::to_string(below(99))
                                                : std::to_string(below(260)));
          leave();
          break;
        }
        case 3:
          pick(below(units::kDropDowns), below(2) == 0 ? forms::key::Down : forms::key::Up);
          break;
        case 4:
          edit(below(2) == 0 ? 'c' : 'p');
          break;
        default:
          edit('d');
          break;
      }
    }
    const data::Tables edited = session.tables;
    int undone = 0;
    for (; u->zUndo->enabled(); ++undone) undo();
    // Guards against a history that records too little, with which the comparisons below would
    // prove less. Row clicks and copies among the 40 actions add no step.
    EXPECT_GE(undone, 15) << "most actions are steps";
    EXPECT_TRUE(session.tables == loaded);
    EXPECT_EQ(flag(), "0");
    while (u->zRedo->enabled()) redo();
    EXPECT_TRUE(session.tables == edited);
    // The random steps may happen to end at the loaded data, in which case the flag has to be "0".
    EXPECT_EQ(flag(), session.tables == loaded ? "0" : "1");
    // The redo loop leaves the tables edited, so the next seed needs a fresh load and an empty
    // history.
    reopen("OBPZ");
  }
}

}  // namespace
}  // namespace units_test
