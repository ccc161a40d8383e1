/*
 * Checks the unsaved-changes flag and the one label it shows itself in. showIn() writes the
 * present state into a label and makes it the view in place of the earlier one; markChanged() and
 * markSaved() then update that label alone, until stopShowing() lets go of it.
 */
#include "app/changes_flag.h"

#include <gtest/gtest.h>

#include "forms/label.h"

namespace {

TEST(ChangesFlag, ShowsItselfInTheWordsOfItsLabel) {
  app::ChangesFlag flag;
  forms::Label units{"ChangesLabel"};
  forms::Label weapons{"ChangeOccured"};
  flag.showIn(units);
  EXPECT_EQ(units.caption(), "0") << "a new flag is clean";
  flag.markChanged();
  EXPECT_TRUE(flag.hasUnsavedChanges());
  EXPECT_EQ(units.caption(), "1");

  flag.showIn(weapons, "NO", "YES");
  EXPECT_EQ(weapons.caption(), "YES") << "a new view shows the flag at once";
  flag.markSaved();
  EXPECT_FALSE(flag.hasUnsavedChanges());
  EXPECT_EQ(weapons.caption(), "NO");
  EXPECT_EQ(units.caption(), "1") << "only the last label is the view";
}

TEST(ChangesFlag, StopsShowingOnlyInTheLabelThatGoes) {
  app::ChangesFlag flag;
  forms::Label old{"ChangesLabel"};
  forms::Label current{"ChangesLabel"};
  flag.showIn(current);
  flag.stopShowing(old);  // a window closed after its successor took the view
  flag.markChanged();
  EXPECT_EQ(current.caption(), "1");
  flag.stopShowing(current);
  // The flag has no view now, so it turns clean while the caption keeps its old "1".
  flag.markSaved();
  EXPECT_EQ(current.caption(), "1");
  EXPECT_FALSE(flag.hasUnsavedChanges());
}

// The guard puts back the state it found, in both directions: a clean flag marked inside the scope
// ends clean, a changed one saved inside it ends changed, and the label follows.
TEST(KeepChangesFlag, LeavesTheFlagAsItWentIn) {
  app::ChangesFlag flag;
  forms::Label label{"ChangesLabel"};
  flag.showIn(label);
  {
    const app::KeepChangesFlag keep(flag);
    flag.markChanged();
  }
  EXPECT_FALSE(flag.hasUnsavedChanges());
  EXPECT_EQ(label.caption(), "0");
  flag.markChanged();
  {
    const app::KeepChangesFlag keep(flag);
    flag.markSaved();
  }
  EXPECT_TRUE(flag.hasUnsavedChanges());
  EXPECT_EQ(label.caption(), "1");
}

}  // namespace
