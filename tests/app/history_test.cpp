/*
 * Checks the undo history that the editors share. reset() takes the tables as the starting point,
 * endStep() makes one step of the records changed since the last boundary, and undo() and redo()
 * write a step's records back into the tables. An ActionScope joins the boundaries inside it into
 * one step, while a DisplayScope keeps what changes inside it out of the steps. matchesSaved()
 * compares with the state last loaded or saved.
 */
#include "app/history.h"

#include <gtest/gtest.h>

#include "data/text.h"
#include "forms/menu.h"

namespace {

using app::Editor;
using app::History;

// The values are set before reset(), so they belong to the starting state and no step holds them:
// undoing everything leads back to Cost 10 and Range 3.
class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest() {
    tables.units[1].Cost = 10;
    tables.weapons[7].Range = 3;
    history.reset(tables);
  }

  data::Tables tables;
  History history;
};

TEST_F(HistoryTest, AStepKeepsOnlyTheRecordsThatChangedAndUndoRedoPutThemBack) {
  const data::Tables loaded = tables;
  tables.units[1].Cost = 20;
  tables.units[249].Men = 4;
  tables.formations[199].Name = "Kampfgruppe";
  history.endStep(tables, Editor::Units);
  const data::Tables after = tables;

  ASSERT_EQ(history.size(), 1u);
  const app::Step* undone = history.undo(tables);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->editor, Editor::Units);
  // A step lists its changed records by rising slot, each with its value before and after, so slot
  // 1 comes before 249.
  ASSERT_EQ(undone->units.size(), 2u);
  EXPECT_EQ(undone->units[0].slot, 1);
  EXPECT_EQ(undone->units[0].before.Cost, 10);
  EXPECT_EQ(undone->units[0].after.Cost, 20);
  EXPECT_EQ(undone->units[1].slot, 249);
  EXPECT_TRUE(undone->weapons.empty());
  EXPECT_EQ(undone->formations.size(), 1u);
  EXPECT_EQ(tables, loaded);
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(history.undo(tables), nullptr) << "nothing left to undo";

  ASSERT_NE(history.redo(tables), nullptr);
  EXPECT_EQ(tables, after);
  EXPECT_EQ(history.redo(tables), nullptr) << "nothing left to redo";
}

TEST_F(HistoryTest, NothingChangedIsNoStepAndANewStepDropsTheUndoneOnes) {
  history.endStep(tables, Editor::Weapons);
  EXPECT_EQ(history.size(), 0u);

  tables.weapons[7].Range = 4;
  history.endStep(tables, Editor::Weapons);
  tables.weapons[7].Range = 5;
  history.endStep(tables, Editor::Weapons);
  history.undo(tables);
  history.undo(tables);
  EXPECT_EQ(tables.weapons[7].Range, 3);
  history.endStep(tables, Editor::Weapons);
  EXPECT_TRUE(history.canRedo()) << "a boundary without a change keeps what can be redone";

  tables.weapons[7].Range = 9;
  history.endStep(tables, Editor::Weapons);
  EXPECT_FALSE(history.canRedo());
  // The undone steps 3 to 4 and 4 to 5 are gone; the one left leads from 3 to 9.
  EXPECT_EQ(history.size(), 1u);
  history.undo(tables);
  EXPECT_EQ(tables.weapons[7].Range, 3);
}

TEST_F(HistoryTest, HoldsTheLastTenThousandSteps) {
  // Neighbouring values differ, even where the remainder starts again (310, then 11), and the
  // first, 12, differs from the starting 10. So each pass makes a step, five more than the limit.
  for (int i = 1; i <= static_cast<int>(History::kStepLimit) + 5; ++i) {
    tables.units[1].Cost = static_cast<std::int16_t>(i % 300 + 11);
    history.endStep(tables, Editor::Units);
  }
  EXPECT_EQ(history.size(), History::kStepLimit);
  int undone = 0;
  while (history.undo(tables) != nullptr) ++undone;
  EXPECT_EQ(undone, static_cast<int>(History::kStepLimit));
  // The oldest step kept is the sixth, and its value before is the one that pass 5 wrote: 16.
  EXPECT_EQ(tables.units[1].Cost, 5 % 300 + 11) << "the five oldest steps went";
}

TEST_F(HistoryTest, AnActionIsOneStepAndADisplayIsNone) {
  {
    // The endStep() inside makes no step of its own. The end of the scope makes one, which holds
    // both the nationality and the member, so a single undo takes back the whole action.
    const History::ActionScope paste(history, tables, Editor::Formations);
    tables.formations[3].Nationality = 2;
    history.endStep(tables, Editor::Formations);  // a handler inside the action
    tables.formations[3].member(1) = 40;
  }
  ASSERT_EQ(history.size(), 1u);

  {
    const History::DisplayScope shown(history, tables, Editor::Units);
    tables.units[5].Name = "Panzer";  // what showing changes by itself
    history.endStep(tables, Editor::Units);
  }
  EXPECT_EQ(history.size(), 1u);

  history.undo(tables);
  EXPECT_EQ(tables.formations[3].Nationality, 0);
  EXPECT_EQ(tables.formations[3].member(1), 0);
  EXPECT_EQ(tables.units[5].Name.text(), data::padTo15("Panzer"))
      << "what showing changed is not undone";
  // The name written during the display went into the saved state too; otherwise this would find
  // "Panzer" against an empty name.
  EXPECT_TRUE(history.matchesSaved(tables)) << "and a record shown while clean stays clean";
}

TEST_F(HistoryTest, ADisplayEndsTheStepInProgressFirst) {
  tables.units[2].Speed = 6;
  {
    // Speed 6 is still pending here, so opening the scope has to close it as a step first.
    // Otherwise it would be folded in with the display's own change and could not be undone.
    const History::DisplayScope shown(history, tables, Editor::Units);
    tables.units[3].Speed = 1;
  }
  ASSERT_EQ(history.size(), 1u);
  history.undo(tables);
  EXPECT_EQ(tables.units[2].Speed, 0);
  EXPECT_EQ(tables.units[3].Speed, 1);
}

TEST_F(HistoryTest, TheSavedTablesAreThoseLastLoadedOrSaved) {
  EXPECT_TRUE(history.matchesSaved(tables));
  tables.units[1].Cost = 30;
  history.endStep(tables, Editor::Units);
  EXPECT_FALSE(history.matchesSaved(tables));
  history.markSaved(tables);
  EXPECT_TRUE(history.matchesSaved(tables));
  // The answer follows the contents: undo brings back Cost 10, which is not what was saved, and
  // redo brings back the saved 30.
  history.undo(tables);
  EXPECT_FALSE(history.matchesSaved(tables)) << "undone past the save";
  history.redo(tables);
  EXPECT_TRUE(history.matchesSaved(tables));
}

TEST_F(HistoryTest, TheMenuItemsFollowWhatCanBeUndoneAndRedone) {
  forms::MenuItem undo("zUndo", "&Undo", false);
  forms::MenuItem redo("zRedo", "&Redo", false);
  history.showIn(undo, redo);
  EXPECT_FALSE(undo.enabled());
  EXPECT_FALSE(redo.enabled());
  tables.units[1].Cost = 1;
  history.endStep(tables, Editor::Units);
  EXPECT_TRUE(undo.enabled());
  EXPECT_FALSE(redo.enabled());
  history.undo(tables);
  EXPECT_FALSE(undo.enabled());
  EXPECT_TRUE(redo.enabled());
  // A reset drops the steps that could be redone and updates the shown items at once, without
  // waiting for the next step.
  history.reset(tables);
  EXPECT_FALSE(redo.enabled()) << "a new file, a new history";

  // From here on the item is no longer touched: the next change does make a step to undo, yet the
  // item stays disabled.
  history.stopShowing(undo);
  tables.units[1].Cost = 2;
  history.endStep(tables, Editor::Units);
  EXPECT_FALSE(undo.enabled()) << "items that went are left alone";
}

}  // namespace
