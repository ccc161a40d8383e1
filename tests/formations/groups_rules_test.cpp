// The formation editor's box and drop-down rules.

#include "data/codes.h"
#include "data/rows.h"
#include "data/text.h"
#include "groups_window.h"

namespace formations_test {
namespace {

using forms::key::Backspace;

// The cases run in order on the same records, and each accepted key changes what the next case
// finds. The refusals for a box therefore come before its accepted key: "123" has to be still full
// when '4' and 'a' are tried, and only then does Backspace make it "12".
TEST_F(GroupsWindow, KeyRuleRefusesWithItsTonesAndEveryAcceptedKeyMarks) {
  formation(1).Name = "ABCDEFGHIJKLMNO";
  formation(1).member(1) = 123;
  formation(1).member(2) = 12;
  struct Case {
    int box;
    int key;
    std::vector<int> tones;
    std::string after;
  };
  const std::vector<Case> cases{
      {2, '4', {kFull, kRefused}, "123"},  // a full member box refuses even a digit
      {2, 'a', {kFull, kRefused}, "123"},
      {2, Backspace, {}, "12"},
      {3, 'a', {kRefused}, "12"},
      {3, ' ', {kRefused}, "12"},
      {3, '7', {}, "127"},
      {1, 'x', {kFull}, "ABCDEFGHIJKLMNO"},  // the name box takes anything but has 15 cells
      {1, Backspace, {}, "ABCDEFGHIJKLMN"},
      {0, 'x', {kRefused}, "1"},
      {0, Backspace, {}, ""},  // the number box marks too
  };
  for (const Case& c : cases) {
    open();
    focusBox(c.box);
    // Only the tones of the one key under test may count, not those of opening the window or
    // entering the box.
    tones.clear();
    key(c.key);
    EXPECT_EQ(heard(), c.tones) << "box " << c.box << " key " << c.key;
    EXPECT_EQ(text(c.box), c.after) << "box " << c.box << " key " << c.key;
    // A case without tones is an accepted key, so the same column tells whether the window must be
    // marked. Reopening starts the caption at "0" again.
    EXPECT_EQ(changes(), c.tones.empty() ? "1" : "0") << "box " << c.box << " key " << c.key;
    closeWithButton();
  }
}

// Trailing blanks count towards a full box: a character typed behind them could not be stored
// and would show a name the formation does not have.
TEST_F(GroupsWindow, AFullBoxCountsItsTrailingBlanks) {
  formation(1).Name = "ABCDEFGHIJKLMN";
  formation(3).Name = "Stab";
  open();
  focusBox(1);
  // Entering the box shows the 14 letters without filler. The blank becomes the fifteenth
  // character and is taken; the X would be a sixteenth and gets the one tone.
  type(" X");
  EXPECT_EQ(text(1), "ABCDEFGHIJKLMN ");
  EXPECT_EQ(heard(), std::vector<int>{kFull});
  EXPECT_EQ(formation(1).Name.text(), text(1));

  // Pasted while it has the focus, the name box holds the copied 15 characters.
  clickRow(2);
  edit('f');
  clickRow(8);
  // The box must have the focus before the paste. Entering it afterwards would drop the filler
  // blanks, leaving "Stab" with room for the x.
  focusBox(1);
  edit('p');
  ASSERT_EQ(text(1), "Stab           ");
  tones.clear();
  type("x");
  EXPECT_EQ(heard(), std::vector<int>{kFull});
  EXPECT_EQ(text(1), "Stab           ");
  EXPECT_EQ(w->ListGroups->item(8), data::formationListRow(formation(9), 9));
}

TEST_F(GroupsWindow, AKeyAndBackspaceLeaveTheNameButMarkTheWindow) {
  formation(1).Name = "Stab";
  open();
  focusBox(1);
  type("x");
  EXPECT_EQ(formation(1).Name.text(), "Stabx          ");
  key(Backspace);
  EXPECT_EQ(formation(1).Name.text(), "Stab           ");
  // The name is back to what it was, yet the mark stays: it records that keys were accepted, not
  // that the data differ. Two accepted keys still show "1".
  EXPECT_EQ(changes(), "1");
  closeWithButton();
  EXPECT_EQ(closed, formations::Closed::AfterChange);
}

// The Delete key edits without a key press; its edit is a change like any typed one.
TEST_F(GroupsWindow, AnEditByTheDeleteKeyMarksTheWindow) {
  formation(1).member(1) = 45;
  open();
  focusBox(2);
  // Home puts the cursor before the 4, so Delete takes that digit and leaves "5".
  key(forms::key::Home);
  key(forms::key::Delete);
  EXPECT_EQ(text(2), "5");
  EXPECT_EQ(formation(1).member(1), 5);
  EXPECT_EQ(changes(), "1");
  closeWithButton();
  EXPECT_EQ(closed, formations::Closed::AfterChange);
}

TEST_F(GroupsWindow, MemberNameLabelsFollowTheTypedNumber) {
  formation(1).member(3) = 7;
  unit(12).Name = "Sd.Kfz.251/1 Au";
  open();
  // Box n + 1 holds member place n, so box 4 edits member 3 and label 19 names it.
  focusBox(4);
  key(Backspace);
  EXPECT_EQ(formation(1).member(3), 0) << "an emptied place holds 0";
  EXPECT_EQ(memberLabel(3), "");
  type("12");
  EXPECT_EQ(formation(1).member(3), 12);
  EXPECT_EQ(memberLabel(3), w->ListUnits->item(11)) << "the whole unit row while typing";
  const forms::Rect label = w->HelpLabel[19]->screenRect();
  // The name takes 15 cells and the blank behind it the sixteenth, so the nationality and number
  // of the row are cut off on the screen, though the caption holds them.
  EXPECT_EQ(screenCells(label.row, label.col, 16), "Sd.Kfz.251/1 Au ");
  EXPECT_EQ(screenCells(label.row, label.col + 16, 2), "  ") << "the label is 16 cells";

  key(Backspace);
  key(Backspace);
  type("0");
  EXPECT_EQ(memberLabel(3), "");
  key(Backspace);
  // 250 is within the limit of 254, so it is stored without a tone even though the label finds no
  // unit for it.
  type("250");
  EXPECT_EQ(formation(1).member(3), 250) << "a value that names no unit is still stored";
  EXPECT_EQ(memberLabel(3), "");
  EXPECT_TRUE(heard().empty());
}

// The saved text is the one the box had when it was entered, not the last value that was accepted.
// Typing passes through 2 and 25, both within the limit; the next 5 would make 255, so the box,
// the record and the label all go back to 7 rather than 25.
TEST_F(GroupsWindow, AValueAbove254GetsTheSavedTextBackWithAFullBeep) {
  formation(1).member(3) = 7;
  open();
  focusBox(4);
  key(Backspace);
  type("25");
  EXPECT_EQ(formation(1).member(3), 25);
  type("5");
  EXPECT_EQ(text(4), "7");
  EXPECT_EQ(formation(1).member(3), 7);
  EXPECT_EQ(memberLabel(3), w->ListUnits->item(6));
  EXPECT_EQ(heard(), std::vector<int>{kFull});
}

// A kept value may lie above the limit that typing has to respect. Backspace turns 255 into 25,
// the 6 makes 256, and that is refused; the 255 put back is not checked against 254 again, or it
// would raise a second tone.
TEST_F(GroupsWindow, AKeptMemberAbove254ComesBackWithoutAnotherTone) {
  formation(1).member(3) = 255;
  open();
  focusBox(4);
  key(Backspace);
  tones.clear();
  type("6");
  EXPECT_EQ(text(4), "255") << "typed above the limit";
  EXPECT_EQ(heard(), std::vector<int>{kFull}) << "putting the saved 255 back refuses nothing";
  for (int n = 0; n < 3; ++n) key(Backspace);
  tones.clear();
  key(forms::key::Tab);
  EXPECT_EQ(text(4), "255") << "refilled on leaving";
  EXPECT_EQ(formation(1).member(3), 255);
  EXPECT_TRUE(heard().empty());
}

TEST_F(GroupsWindow, AnEmptiedNumberOrMemberBoxIsRefilledWhenLeftOrHoveredOver) {
  formation(1).member(3) = 7;
  enum class Way { Tab, Background, Label, UnitList };
  for (Way way : {Way::Tab, Way::Background, Way::Label, Way::UnitList}) {
    open();
    focusBox(4);
    // Emptying the box also stores 0 in the record, so the refill has to restore both the text and
    // the member. That also gives the next round its 7 to start from.
    key(Backspace);
    ASSERT_EQ(text(4), "");
    const forms::Rect window = w->bounds();
    const forms::Rect label = w->HelpLabel[2]->screenRect();
    const forms::Rect list = w->ListUnits->screenRect();
    switch (way) {
      case Way::Tab:
        key(forms::key::Tab);
        break;
      case Way::Background:
        hover(window.row + 5, window.col + 25);
        break;
      case Way::Label:
        hover(label.row, label.col + 1);
        break;
      case Way::UnitList:
        hover(list.row + 3, list.col + 3);
        break;
    }
    EXPECT_EQ(text(4), "7") << static_cast<int>(way);
    EXPECT_EQ(formation(1).member(3), 7) << static_cast<int>(way);
    closeWithButton();
  }
}

// Blank is a valid name, so leaving the box or hovering elsewhere brings nothing back, unlike in
// the number and member boxes.
TEST_F(GroupsWindow, AnEmptiedNameStaysEmpty) {
  formation(1).Name = "Ab";
  open();
  focusBox(1);
  key(Backspace);
  key(Backspace);
  key(forms::key::Tab);
  const forms::Rect window = w->bounds();
  hover(window.row + 5, window.col + 25);
  EXPECT_EQ(text(1), "");
  EXPECT_TRUE(formation(1).Name.isBlank());
  // The blanks are the 15 of the padded name and the one that separates it from the nationality.
  EXPECT_EQ(w->ListGroups->item(0),
            std::string(16, ' ') + data::nationalityAbbreviation(formation(1).Nationality) + " #1");
}

TEST_F(GroupsWindow, TypingANumberSelectsThatFormation) {
  formation(12).Name = "Zwoelf";
  formation(25).Name = "Fuenfundzwanzig";
  open();
  focusBox(0);
  // The box already holds "1" with the cursor behind it, so the 2 makes 12, which is row 11.
  type("2");
  EXPECT_EQ(w->ListGroups->selected(), 11);
  EXPECT_EQ(text(0), "12");
  EXPECT_EQ(text(1), "Zwoelf         ");
  EXPECT_EQ(changes(), "1") << "the typed keys mark the window";
  EXPECT_EQ(app.focused(), w->Text[0]) << "the number box keeps the focus";
  EXPECT_TRUE(w->ListGroups->enabled());

  // The first Backspace leaves "1", which selects formation 1 again; the second leaves nothing to
  // select by.
  key(Backspace);
  key(Backspace);
  EXPECT_EQ(text(0), "");
  EXPECT_EQ(w->ListGroups->selected(), 0) << "no formation 0: formation 1 stays";
  // Each digit selects as it is typed: 2, then 25, then 250, which changes nothing. Passing
  // through these formations must not write one's name into another.
  type("250");
  EXPECT_EQ(w->ListGroups->selected(), 24) << "no formation 250: formation 25 stays";
  EXPECT_EQ(text(1), "Fuenfundzwanzig");
  EXPECT_EQ(formation(25).Name.text(), "Fuenfundzwanzig");
}

// Nationality and type store the position of the picked entry, as 5 gives 5. The two date
// drop-downs store a code that differs from the position: entry 3 stores 30 and entry 12 stores
// 120.
TEST_F(GroupsWindow, ThePicksStoreTheirCodesAndMarkTheWindow) {
  formation(1).AvailableDate = 16;  // no date code, shown as its fallback
  formation(1).Nationality = 0;
  formation(1).Name = "Vorhut";
  open();
  pickEntry(3, 5);
  EXPECT_EQ(formation(1).FormationType, 5);
  EXPECT_EQ(changes(), "1");
  // Picking a type must not write back the date shown in place of the unknown 16.
  EXPECT_EQ(formation(1).AvailableDate, 16);
  pickEntry(1, 61);
  EXPECT_EQ(formation(1).AvailableDate, 15);
  pickEntry(1, 3);
  EXPECT_EQ(formation(1).AvailableDate, 30);
  pickEntry(2, 12);
  EXPECT_EQ(formation(1).UnavailableDate, 120);
  pickEntry(0, 2);
  EXPECT_EQ(formation(1).Nationality, 2);
  EXPECT_EQ(w->ListGroups->item(0), data::formationRowFromNameText("Vorhut         ", 2, 1));
  EXPECT_EQ(w->ListGroups->item(0).substr(16), data::nationalityAbbreviation(2) + " #1");
}

// A code the drop-down has no entry for stays until the user picks an entry.
TEST_F(GroupsWindow, ACodeWithoutAnEntryIsKeptUntilTheUserPicks) {
  formation(1).Nationality = 30;
  formation(1).FormationType = 9;
  open();
  focusBox(1);
  // An edit elsewhere in the record must not replace codes that the drop-downs cannot show.
  type("x");
  EXPECT_EQ(formation(1).Nationality, 30);
  EXPECT_EQ(formation(1).FormationType, 9);
  // The pick replaces the type alone; the nationality, still without an entry, keeps its 30.
  pickEntry(3, 0);
  EXPECT_EQ(formation(1).FormationType, 0);
  EXPECT_EQ(formation(1).Nationality, 30);
}

}  // namespace
}  // namespace formations_test
