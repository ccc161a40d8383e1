// Opening, showing and closing the formation editor.

#include "groups_window.h"
#include "data/codes.h"
#include "data/rows.h"
#include "data/text.h"
#include "formations/groups_keep.h"

namespace formations_test {
namespace {

TEST_F(GroupsWindow, OpensOnFormationOneWithItsFirstMemberHighlighted) {
  // Member 12 makes the unit list open on row 11, since slot n stands in row n - 1 of both lists.
  formation(1).member(1) = 12;
  formation(7).Name = "";  // a blank slot
  formation(7).Nationality = 0;
  formations::Groups& window = open();

  EXPECT_EQ(onTop<formations::Groups>(), &window);
  EXPECT_EQ(window.caption(), "Formations");
  EXPECT_EQ(window.bounds(), (forms::Rect{6, 5, 37, 70}));
  ASSERT_EQ(window.ListGroups->count(), 199);
  ASSERT_EQ(window.ListUnits->count(), 249);
  for (int slot : {1, 2, 150, 199})
    EXPECT_EQ(window.ListGroups->item(slot - 1), data::formationListRow(formation(slot), slot));
  for (int slot : {1, 12, 249})
    EXPECT_EQ(window.ListUnits->item(slot - 1), data::unitListRow(unit(slot), slot));
  EXPECT_EQ(window.ListGroups->item(6), std::string(16, ' ') + "GE  #7");

  EXPECT_EQ(window.ListGroups->selected(), 0);
  EXPECT_EQ(window.ListUnits->selected(), 11);
  EXPECT_EQ(app.focused(), window.ListGroups);
  EXPECT_EQ(text(0), "1");
  EXPECT_EQ(text(2), "12");
  EXPECT_EQ(memberLabel(1), std::string(data::trim(unit(12).Name.view())));
  EXPECT_EQ(window.ListCombo[0]->count(), 18);
  EXPECT_EQ(window.ListCombo[1]->count(), 62);
  EXPECT_EQ(window.ListCombo[2]->count(), 62);
  EXPECT_EQ(window.ListCombo[3]->count(), 6);
  EXPECT_EQ(window.ListCombo[3]->item(5), data::formationTypeTable()[5]);
  EXPECT_EQ(changes(), "0");
  EXPECT_FALSE(window.ChangesLabel->visible());
  EXPECT_TRUE(heard().empty());
}

TEST_F(GroupsWindow, TheUnitListStartsOnRowZeroWhenTheFirstPlaceNamesNoUnit) {
  // Units run from 1 to 249. So 249 selects row 248, while 0, 250 and 255 name no unit and fall
  // back to row 0.
  for (auto [member, row] : {std::pair{0, 0}, {249, 248}, {250, 0}, {255, 0}}) {
    formation(1).member(1) = static_cast<std::int16_t>(member);
    open();
    EXPECT_EQ(w->ListUnits->selected(), row) << "first member " << member;
    closeWithButton();
  }
}

TEST_F(GroupsWindow, ScreenRowsReadLikeTheWindow) {
  formation(1).member(1) = 12;
  // Fifteen characters fill the name completely, so the sixteenth cell read below must be the
  // blank after it.
  unit(12).Name = "Sturmgeschuetz3";
  open();
  const forms::Rect caption = w->HelpLabel[5]->screenRect();
  const int row = caption.row;
  const int left = caption.col - 2;  // the window's column 0
  EXPECT_EQ(screenCells(row, left + 2, 7), "Unit 1:");
  // The name label shows the unit's trimmed name; the "#" and the box follow.
  EXPECT_EQ(screenCells(row, left + 12, 16), "Sturmgeschuetz3 ");
  EXPECT_EQ(screenCells(row, left + 30, 3), "#12");
  EXPECT_EQ(w->Text[1]->screenRect().col, left + 14);
  EXPECT_EQ(w->ListGroups->screenRect(), (forms::Rect{caption.row - 9, left + 38, 17, 28}));
  for (int i : {0, 1, 11}) EXPECT_EQ(w->Text[i]->foreground(), forms::White);
  for (int j : {0, 3}) EXPECT_EQ(w->ListCombo[j]->foreground(), forms::White);
  EXPECT_EQ(w->HelpLabel[15]->caption(), "Type:");
  EXPECT_EQ(w->HelpLabel[36]->caption(), "#");
  // Index 16 has no label: memberLabel adds the place to 16, and places count from 1, so the first
  // member's label is 17.
  EXPECT_EQ(w->HelpLabel[16], nullptr);
}

// Tab walks the lists, the button, the boxes and the drop-downs in that order.
TEST_F(GroupsWindow, TabOrderFollowsTheWindow) {
  open();
  std::vector<const forms::Control*> seen;
  // Two lists, the button, twelve boxes and four drop-downs make 19 stops. The focus is noted
  // before each Tab, so the first entry is the control focused at opening.
  for (int n = 0; n < 19; ++n) {
    seen.push_back(app.focused());
    key(forms::key::Tab);
  }
  std::vector<const forms::Control*> expected{w->ListGroups, w->ListUnits, w->Command1};
  for (forms::TextBox* box : w->Text) expected.push_back(box);
  for (forms::DropDown* dd : w->ListCombo) expected.push_back(dd);
  EXPECT_EQ(seen, expected);
}

TEST_F(GroupsWindow, ShowingAFormationStoresNothingButTheNameWithoutLeadingBlanks) {
  unit(12).Name = "  Panzer IV";
  data::FormationRecord& odd = formation(5);
  odd.Name = "  Kampfgruppe";
  // Only 12 in place 1 and 249 in place 10 name units; 0, 255 and 250 must leave their labels
  // empty and still stay in the record.
  odd.Member = {12, 0, 255, 250, 0, 0, 0, 0, 0, 249};
  odd.Nationality = 20;
  odd.FormationType = 7;
  odd.AvailableDate = 16;
  odd.UnavailableDate = 16;
  data::FormationRecord& plain = formation(6);
  plain.Nationality = 3;
  plain.FormationType = 5;
  plain.AvailableDate = 15;
  plain.UnavailableDate = 124;
  // A whole copy taken before opening, so a store made by merely showing a formation appears as a
  // difference, apart from the name adjusted next.
  data::Tables expected = session.tables;
  expected.formations[5].Name = "Kampfgruppe";

  open();
  clickRow(4);
  EXPECT_EQ(text(0), "5");
  // The stored 15 characters are two blanks, eleven letters and two of filler; without the leading
  // blanks 13 remain.
  EXPECT_EQ(text(1), "Kampfgruppe  ") << "leading blanks go, the filler stays";
  EXPECT_EQ(text(2), "12");
  EXPECT_EQ(memberLabel(1), "Panzer IV");
  EXPECT_EQ(text(3), "0");
  EXPECT_EQ(memberLabel(2), "");
  EXPECT_EQ(text(4), "255") << "a file byte above 254 is shown as it is";
  EXPECT_EQ(memberLabel(3), "");
  EXPECT_EQ(memberLabel(4), "");
  EXPECT_EQ(memberLabel(10), std::string(data::trim(unit(249).Name.view())));
  EXPECT_EQ(w->ListCombo[0]->selected(), -1) << "nationality 20 has no entry";
  EXPECT_EQ(w->ListCombo[3]->selected(), -1) << "type 7 has no entry";
  // The same stored 16 reads Sept 1939 in one drop-down and Jan+ 1945 in the other, so the two
  // lists map values to entries differently.
  EXPECT_EQ(w->ListCombo[1]->item(w->ListCombo[1]->selected()), "Sept   1939");
  EXPECT_EQ(w->ListCombo[2]->item(w->ListCombo[2]->selected()), "Jan+   1945");

  clickRow(5);
  EXPECT_EQ(w->ListCombo[0]->selected(), 3);
  EXPECT_EQ(w->ListCombo[3]->selected(), 5);
  EXPECT_EQ(w->ListCombo[1]->selected(), 61);
  EXPECT_EQ(w->ListCombo[2]->item(w->ListCombo[2]->selected()), "Dec    1944");
  // Leaves formation 6 and shows 5 again, so that a store made on leaving or showing either of
  // them would be caught by the comparison.
  clickRow(4);

  EXPECT_TRUE(session.tables == expected);
  EXPECT_EQ(w->ListGroups->item(4), data::formationListRow(expected.formations[5], 5));
  EXPECT_EQ(changes(), "0");
  EXPECT_TRUE(heard().empty());
}

TEST_F(GroupsWindow, PasteIsEnabledAtOpeningExactlyWhenTheCopiedFirstMemberIsNotZero) {
  struct Case {
    std::string copiedFirstMember;
    bool enabled;
  };
  // Fifteen null characters, a 0 and a blank all count as no member; only the 12 enables Paste.
  for (const Case& c : {Case{std::string(15, '\0'), false}, Case{data::padTo15("0"), false},
                        Case{data::padTo15(""), false}, Case{data::padTo15("12"), true}}) {
    // Written before opening, when Paste is set from the kept clipboard. Text 2 is the first
    // member, as box 2 is in the window.
    state.keeps.of<formations::Keep>().clipboard.texts[2] = c.copiedFirstMember;
    open();
    EXPECT_EQ(w->zPasteFormation->enabled(), c.enabled) << c.copiedFirstMember;
    closeWithButton();
  }
}

TEST_F(GroupsWindow, CopyEnablesPasteForThisOpeningOnly) {
  // With first member 0 the two rules give different answers: the copy enables Paste at once, but
  // the next opening looks at the kept 0 and disables it.
  formation(1).member(1) = 0;
  open();
  EXPECT_FALSE(w->zPasteFormation->enabled());
  edit('f');
  EXPECT_TRUE(w->zPasteFormation->enabled()) << "a copy enables Paste whatever was copied";
  closeWithButton();
  open();
  EXPECT_FALSE(w->zPasteFormation->enabled()) << "the copied first member is 0";
}

TEST_F(GroupsWindow, ClosingWithoutAnEditLeavesTheUnitEditorsFlagAlone) {
  session.changes.markChanged();
  open();
  // Selecting another formation is no edit, so the window still closes as Unchanged.
  clickRow(9);
  closeWithButton();
  EXPECT_EQ(closed, formations::Closed::Unchanged);
  EXPECT_EQ(flag(), "1");
  session.changes.markSaved();
  open();
  closeWithButton();
  EXPECT_EQ(closed, formations::Closed::Unchanged);
  EXPECT_EQ(flag(), "0");
  EXPECT_EQ(onTop<formations::Groups>(), nullptr);
}

TEST_F(GroupsWindow, ClosingAfterAnEditHandsTheFlagOn) {
  for (bool fromMenu : {false, true}) {
    session.changes.markSaved();
    formations::Groups& window = open();
    focusBox(1);
    // One typed character counts as a change at once, without leaving the box.
    type("x");
    EXPECT_EQ(changes(), "1");
    EXPECT_EQ(flag(), "0") << "the flag goes over only after closing";
    if (fromMenu) {
      key(forms::key::alt('f'));
      type("c");
    } else {
      closeWithButton();
    }
    EXPECT_EQ(closed, formations::Closed::AfterChange);
    EXPECT_FALSE(app.isShowing(window));
    EXPECT_EQ(onTop<formations::Groups>(), nullptr);
  }
}

}  // namespace
}  // namespace formations_test
