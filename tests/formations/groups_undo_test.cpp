// Undo and Redo in the formation editor, and the flag it hands over on closing.

#include <deque>
#include <functional>

#include "app/undo.h"
#include "data/rows.h"
#include "data/text.h"
#include "groups_window.h"
#include "support/unit_editor_driver.h"
#include "units/units.h"

namespace formations_test {
namespace {

using formations::kFirstMemberBox;
using formations::kNameBox;

class GroupsUndoTest : public GroupsWindow {
 protected:
  // The unit editor's load starts the history of the file; here the window's opening does.
  formations::Groups& open() {
    // Comes after a test has prepared its records and before the window shows, so the prepared
    // values are the base that undo returns to.
    session.history.reset(session.tables);
    return GroupsWindow::open();
  }
  // Replaces the box's text and leaves the box, which makes the step.
  void replaceIn(int i, const std::string& text) {
    replaceText(*w->Text[i], text);
    key(forms::key::Tab);
  }
};

// Two steps on formation 4, in row 3: member 1 goes from 0 to 1, then the type from 1 to 2. Undo
// takes them back in reverse order, type first, and the one redo brings back only the member.
TEST_F(GroupsUndoTest, AMemberAndAPickAreStepsAndUndoShowsTheirFormation) {
  formation(4).member(1) = 0;
  formation(4).FormationType = 1;
  open();
  clickRow(3);
  replaceIn(kFirstMemberBox, "1");
  ASSERT_EQ(memberLabel(1), w->ListUnits->item(0));
  pickEntry(3, 2);
  ASSERT_EQ(formation(4).FormationType, 2);
  // Moves off formation 4, so that the undo has to select row 3 again to show its change.
  clickRow(0);

  undo();
  EXPECT_EQ(formation(4).FormationType, 1);
  EXPECT_EQ(w->ListGroups->selected(), 3);
  EXPECT_EQ(w->ListCombo[3]->selected(), 1);
  undo();
  EXPECT_EQ(formation(4).member(1), 0);
  EXPECT_EQ(text(kFirstMemberBox), "0");
  EXPECT_EQ(memberLabel(1), "");
  EXPECT_EQ(changes(), "0");
  EXPECT_FALSE(w->zUndo->enabled());

  redo();
  EXPECT_EQ(formation(4).member(1), 1);
  // After the redo the label holds the trimmed unit name; straight after typing it held the unit's
  // whole list row.
  EXPECT_EQ(memberLabel(1), std::string(data::trim(unit(1).Name.view())));
  EXPECT_EQ(changes(), "1");
}

TEST_F(GroupsUndoTest, APasteAndADeleteAreOneStepEachAndTheRowFollows) {
  formation(1).Name = "Stab";
  formation(2).Name = "Vorhut";
  open();
  // A copy by value, since formation() returns a reference to the live record, which the paste is
  // about to overwrite.
  const data::FormationRecord second = formation(2);
  edit('f');  // Copy Formation: formation 1
  clickRow(1);
  edit('p');
  edit('d');
  ASSERT_EQ(formation(2).member(1), 0);

  // The first undo takes back only the delete, which leaves the pasted Stab; the second takes back
  // the paste and returns Vorhut.
  undo();
  EXPECT_EQ(formation(2).Name.text(), data::padTo15("Stab"));
  undo();
  EXPECT_TRUE(formation(2) == second);
  EXPECT_EQ(w->ListGroups->item(1), data::formationListRow(second, 2));
  EXPECT_EQ(text(kNameBox), data::padTo15("Vorhut"));
  redo();
  EXPECT_EQ(w->ListGroups->item(1), data::formationListRow(formation(2), 2));
  EXPECT_EQ(formation(2).Name.text(), data::padTo15("Stab"));
}

TEST_F(GroupsUndoTest, ClosingAfterUndoingBackToTheSavedDataLeavesNothingUnsaved) {
  open();
  replaceIn(kFirstMemberBox, "7");
  undo();
  EXPECT_EQ(changes(), "0");
  closeWithButton();
  EXPECT_EQ(flag(), "0");

  // The second opening starts a new history. Of its two edits one is undone, so one remains and
  // closing hands over 1.
  open();
  replaceIn(kFirstMemberBox, "7");
  replaceIn(kFirstMemberBox + 1, "8");
  undo();
  EXPECT_EQ(changes(), "1");
  closeWithButton();
  EXPECT_EQ(flag(), "1");
}

class GroupsFromUnitsUndo : public ::testing::Test, protected testing_support::UnitEditorDriver {
 protected:
  void inGroups(std::deque<std::function<void(formations::Groups&)>> steps) {
    inModal<formations::Groups>('f', std::move(steps));
  }
};

TEST_F(GroupsFromUnitsUndo, AFormationDeletedInItsEditorIsUndoneFromTheUnitEditor) {
  const data::FormationRecord first = session.tables.formations[1];
  // With a first member that is already 0, the check after the delete would pass without any
  // delete.
  ASSERT_NE(first.member(1), 0);
  inGroups({
      [&](formations::Groups&) {
        term.key(forms::key::alt('e'));
        term.type("d");
      },
      [&](formations::Groups& w) { queueClick(*w.Command1, 2); },
  });
  ASSERT_EQ(session.tables.formations[1].member(1), 0);
  ASSERT_EQ(u->ChangesLabel->caption(), "1");

  // The formation editor is closed by now, so the undo key goes to the unit editor, which works on
  // the same session.
  term.key(app::kUndoKey);
  app.pump();
  EXPECT_TRUE(session.tables.formations[1] == first);
  EXPECT_EQ(u->ChangesLabel->caption(), "0");
}

TEST_F(GroupsFromUnitsUndo, AUnitRenamedInTheUnitEditorIsUndoneFromTheFormationEditor) {
  const data::UnitRecord first = session.tables.units[1];
  queueClick(*u->Text[units::kNameBox], 15);
  for (int n = 0; n < 15; ++n) term.key(forms::key::Backspace);
  term.type("Neuer Name");
  app.pump();
  inGroups({
      [&](formations::Groups& w) {
        ASSERT_EQ(w.ListUnits->item(0), data::unitListRow(session.tables.units[1], 1));
        // key() only queues the undo, so its effect is checked in the next step, after the loop
        // has read it.
        term.key(app::kUndoKey);
      },
      [&](formations::Groups& w) {
        EXPECT_TRUE(session.tables.units[1] == first);
        EXPECT_EQ(w.ListUnits->item(0), data::unitListRow(first, 1));
        EXPECT_EQ(w.ChangesLabel->caption(), "0");
        queueClick(*w.Command1, 2);
      },
  });
  EXPECT_EQ(u->Text[units::kNameBox]->text(), std::string(data::trimLeft(first.Name.view())));
  EXPECT_EQ(u->ListUnits->item(0), data::unitListRow(first, 1));
  EXPECT_EQ(u->ChangesLabel->caption(), "0");
}

}  // namespace
}  // namespace formations_test
