// What the weapon editor's boxes take, refuse, store and refill.

#include "support/case_name.h"
#include "weapons/weapons_keep.h"
#include "weapons_window.h"

namespace weapons_test {
namespace {

using forms::key::Backspace;

// One key press in a box with a given text. An empty tones list means that the key is accepted
// silently.
struct KeyCase {
  const char* what;
  int box;
  std::string start;  // the box's text before the key
  int key;
  std::vector<int> tones;
  std::string after;
};

class KeyRule : public WeaponWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRule, RefusesWithTheRightTones) {
  const KeyCase& c = GetParam();
  weapon(1).Name = "Rifle";
  weapon(1).Accuracy = 7;
  open();
  // Put the start text in as the user would, then listen only to the key under test.
  focusBox(c.box);
  // Sets the text directly, which allows starts such as a name ending in a blank. The caret then
  // goes to the end, so that a character is appended and Backspace takes the last one.
  w->Text[c.box]->setText(c.start);
  w->Text[c.box]->setCaretPosition(static_cast<int>(c.start.size()));
  // Drops tones from the preparation, so that the comparison covers the tested key alone.
  tones.clear();
  key(c.key);
  EXPECT_EQ(heard(), c.tones) << c.what;
  EXPECT_EQ(text(c.box), c.after) << c.what;
}

// A full number or value box answers with 500 and then 1000, for a digit as well as a letter. With
// room left, a character that is no digit gives 1000 alone. The name box takes letters and blanks,
// and gives just 500 once its 15 places are used, trailing blanks included. Backspace passes even
// in a full box.
INSTANTIATE_TEST_SUITE_P(
    Boxes, KeyRule,
    ::testing::Values(
        KeyCase{"digit into a full value box", 9, "123", '4', {500, 1000}, "123"},
        KeyCase{"letter into a full number box", 0, "100", 'x', {500, 1000}, "100"},
        KeyCase{"letter into a value box with room", 9, "7", 'a', {1000}, "7"},
        KeyCase{"blank into a value box with room", 9, "7", ' ', {1000}, "7"},
        KeyCase{"digit into a value box with room", 9, "7", '5', {}, "75"},
        KeyCase{"backspace in a full value box", 9, "123", Backspace, {}, "12"},
        KeyCase{"blank into the name box", 1, "Rifle", ' ', {}, "Rifle "},
        KeyCase{"letter into the name box", 1, "Rifle", 'X', {}, "RifleX"},
        KeyCase{"16th key into the name box", 1, "123456789012345", 'X', {500}, "123456789012345"},
        KeyCase{"16th key behind a trailing blank",
                1,
                "12345678901234 ",
                'X',
                {500},
                "12345678901234 "},
        KeyCase{
            "backspace in a full name box", 1, "123456789012345", Backspace, {}, "12345678901234"}),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

TEST_F(WeaponWindow, TypingIntoTheNumberBoxSelectsByNumberAtEveryKey) {
  open();
  focusBox(0);
  ASSERT_EQ(text(0), "1");
  // The 2 lands behind the 1 already there, which makes 12 and selects row 11. Backspace later
  // leaves 1, and with it row 0.
  type("2");
  EXPECT_EQ(w->ListWeapons->selected(), 11);
  EXPECT_EQ(text(0), "12");
  EXPECT_EQ(text(2), std::to_string(weapon(12).WeaponClass));
  EXPECT_EQ(text(1), std::string(data::trimLeft(weapon(12).Name.view())));
  EXPECT_EQ(app.focused(), w->Text[0]) << "the number box keeps the focus";
  EXPECT_TRUE(w->ListWeapons->enabled());
  key(Backspace);
  EXPECT_EQ(w->ListWeapons->selected(), 0);
  EXPECT_EQ(text(2), std::to_string(weapon(1).WeaponClass));
}

// Follows the number through each key. A text that names a weapon selects it at once, while an
// empty box, 0 or 250 leaves the last selection standing.
TEST_F(WeaponWindow, NumbersThatNameNoWeaponKeepTheShownOne) {
  open();
  focusBox(0);
  key(Backspace);
  EXPECT_EQ(flag(), "0") << "the number box itself marks nothing";
  EXPECT_EQ(w->ChangeOccured->caption(), "NO");
  type("1");
  type("5");  // "15"
  ASSERT_EQ(w->ListWeapons->selected(), 14);
  type("0");  // 150
  ASSERT_EQ(w->ListWeapons->selected(), 149);
  key(Backspace);
  key(Backspace);  // "1"
  ASSERT_EQ(w->ListWeapons->selected(), 0);
  // Passes through 10 to 100. The Backspaces then go back over 10 and 1, so weapon 1 is the last
  // one named before the box is empty.
  type("00");  // 100
  key(Backspace);
  key(Backspace);
  key(Backspace);  // empty
  EXPECT_EQ(w->ListWeapons->selected(), 0);
  EXPECT_EQ(text(0), "");
  type("0");
  EXPECT_EQ(w->ListWeapons->selected(), 0) << "0 names no weapon";
  // Leading zeros do no harm: "02" names weapon 2 and "025" weapon 25, which is row 24.
  type("25");  // "025"
  EXPECT_EQ(w->ListWeapons->selected(), 24);
  key(Backspace);
  key(Backspace);
  key(Backspace);
  // The first two digits select weapon 2 and then weapon 25. The last one makes 250, which names
  // none, so row 24 stays and the typed text is left in the box.
  type("250");
  EXPECT_EQ(w->ListWeapons->selected(), 24) << "250 names no weapon";
  EXPECT_EQ(text(0), "250");
}

TEST_F(WeaponWindow, AValueAbove254GetsTheSavedTextBackWithBeepFull) {
  weapon(1).ApPenetration = 12;
  open();
  // Entering the box saves its text, "12", and that is what a refused value is replaced with
  // later.
  focusBox(6);
  key(Backspace);
  key(Backspace);
  type("25");
  ASSERT_EQ(weapon(1).ApPenetration, 25);
  tones.clear();
  // Makes 255, one above the limit. The saved 12 replaces the 25 that was already stored, both in
  // the box and in the weapon.
  type("5");
  EXPECT_EQ(text(6), "12");
  EXPECT_EQ(weapon(1).ApPenetration, 12);
  EXPECT_EQ(heard(), std::vector<int>{500});
  // The caret stands behind the restored 12, so the 4 makes 124 and typing simply goes on.
  type("4");
  EXPECT_EQ(weapon(1).ApPenetration, 124);
  EXPECT_EQ(flag(), "1");

  // 254 itself is taken.
  key(Backspace);
  key(Backspace);
  key(Backspace);
  tones.clear();
  type("254");
  EXPECT_EQ(weapon(1).ApPenetration, 254);
  EXPECT_TRUE(heard().empty());
}

TEST_F(WeaponWindow, EmptiedValueBoxesRefillOnLeavingAndHoveringButTheNameBoxNever) {
  weapon(1).Accuracy = 9;
  open();
  focusBox(9);
  key(Backspace);
  // Emptying reaches the weapon at once, so the refill has to restore the stored value as well as
  // the text.
  EXPECT_EQ(weapon(1).Accuracy, 0) << "an empty box holds 0";
  key(forms::key::Tab);
  EXPECT_EQ(text(9), "9");
  EXPECT_EQ(weapon(1).Accuracy, 9);

  // The casts give both entries the same pointer type, which a braced list in a range-based for
  // needs. Hovering over either control must refill the box and leave the focus in it.
  for (const forms::Control* over : {static_cast<const forms::Control*>(w->ListWeapons),
                                     static_cast<const forms::Control*>(w->HelpLabel[4])}) {
    focusBox(9);
    key(Backspace);
    ASSERT_EQ(text(9), "");
    hover(*over);
    EXPECT_EQ(text(9), "9");
    EXPECT_EQ(app.focused(), w->Text[9]);
  }
  // The window's background: a cell left of the list with no control on it.
  focusBox(9);
  key(Backspace);
  {
    const forms::Rect r = w->Text[9]->screenRect();
    term.move(r.row, r.col + 10);
    pump();
  }
  EXPECT_EQ(text(9), "9");

  focusBox(1);
  // Fifteen Backspaces empty even a name of full length. A blank name is a valid entry, so neither
  // hovering nor leaving brings the old one back.
  for (int n = 0; n < 15; ++n) key(Backspace);
  ASSERT_EQ(text(1), "");
  hover(*w->ListWeapons);
  EXPECT_EQ(text(1), "");
  key(forms::key::Tab);
  EXPECT_EQ(text(1), "");
  EXPECT_TRUE(weapon(1).Name.isBlank());
  // The 20 blanks are the 15 places of the name and the 5 that separate it from the number.
  EXPECT_EQ(w->ListWeapons->item(0), std::string(20, ' ') + "#1");
}

TEST_F(WeaponWindow, ANameTypedIntoABlankSlotIsStored) {
  open();
  clickRow(199);
  ASSERT_EQ(text(1), "");
  focusBox(1);
  // With an empty saved text, showing a weapon stores nothing back. What is typed must still be
  // stored.
  ASSERT_EQ(state.keeps.of<weapons::Keep>().memory.savedText, "");
  type("Long Tom");
  EXPECT_EQ(weapon(200).Name.text(), "Long Tom       ");
  // "Long Tom" has 8 characters; 7 blanks pad it to 15 and 5 more come before the number, 12 in
  // all.
  EXPECT_EQ(w->ListWeapons->item(199), "Long Tom" + std::string(12, ' ') + "#200");
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(w->ChangeOccured->caption(), "YES");
}

// The saved text decides whether showing a weapon also stores its values back. It is empty until a
// box with text gets the focus, which is why the first two row clicks mark nothing.
TEST_F(WeaponWindow, BrowsingMarksNothingUntilABoxHeldTextThenEveryShowingMarks) {
  open();
  clickRow(3);
  clickRow(10);
  EXPECT_EQ(flag(), "0");
  focusBox(2);  // the saved text is now this box's text
  clickRow(4);
  EXPECT_EQ(flag(), "1") << "showing stores the values back and marks";
  EXPECT_EQ(w->ChangeOccured->caption(), "YES");
  closeWithButton();
  EXPECT_EQ(closed, weapons::Closed::ByButtonAfterChange);

  // Resets the flag, so that a "1" after the next opening must come from that opening.
  session.changes.markSaved();
  const data::Tables before = session.tables;
  open();
  // The saved text outlives the window, so the first showing already stores back and marks the
  // unit editor. The new window's own ChangeOccured still starts at "NO".
  EXPECT_EQ(flag(), "1") << "a later opening marks the unit editor at once";
  EXPECT_EQ(w->ChangeOccured->caption(), "NO");
  EXPECT_TRUE(session.tables == before) << "but stores back only the values shown";
}

TEST_F(WeaponWindow, ShowingWithASavedTextKeepsA255AndRebuildsTheRowOnlyFromATextBox) {
  // 255 is above what can be typed, but it can come from the file. Storing the shown values back
  // must not refuse or replace it.
  weapon(2).Range = 255;
  weapon(2).Name = "  Big Gun";
  open();
  focusBox(3);  // saved text not empty: showings store back
  clickRow(1);
  EXPECT_EQ(text(10), "255");
  EXPECT_EQ(weapon(2).Range, 255);
  EXPECT_EQ(weapon(2).Name.text(), "Big Gun        ") << "the name loses its leading blanks";
  EXPECT_TRUE(heard().empty());
  // The row is rebuilt from the name box only while a text box has the focus: a list click
  // leaves the row of the old name.
  EXPECT_EQ(w->ListWeapons->item(1), "  Big Gun" + std::string(13, ' ') + "#2");
  // Goes back to weapon 1, so that weapon 2 is shown anew, this time by typing its number while a
  // text box has the focus.
  clickRow(0);
  focusBox(0);
  key(Backspace);
  type("2");
  ASSERT_EQ(w->ListWeapons->selected(), 1);
  EXPECT_EQ(w->ListWeapons->item(1), "Big Gun" + std::string(13, ' ') + "#2") << "shown by number";
}

TEST_F(WeaponWindow, ATypedValueAboveTheLimitGetsAKept255BackWithOneTone) {
  weapon(1).Range = 255;
  open();
  focusBox(10);
  key(Backspace);
  tones.clear();
  // Backspace left 25, so the 6 makes 256 and is refused. The text put back is itself above 254;
  // checking it like typed input would sound a second tone.
  type("6");
  EXPECT_EQ(text(10), "255");
  EXPECT_EQ(weapon(1).Range, 255);
  EXPECT_EQ(heard(), std::vector<int>{500}) << "putting the saved 255 back refuses nothing";
}

TEST_F(WeaponWindow, AnEmptied255GetsItsOwnValueBackWithoutATone) {
  weapon(1).Range = 255;
  open();
  // Both ways of refilling are tried on the same box. The first round ends with 255 restored, so
  // the second can start by emptying it again.
  for (bool byLeaving : {true, false}) {
    focusBox(10);
    // Goes from 255 over 25 and 2 to an empty box, which stores 0.
    for (int n = 0; n < 3; ++n) key(Backspace);
    ASSERT_EQ(weapon(1).Range, 0);
    tones.clear();
    if (byLeaving) {
      key(forms::key::Tab);
    } else {
      hover(*w->ListWeapons);
    }
    EXPECT_EQ(text(10), "255") << (byLeaving ? "leaving" : "hovering");
    EXPECT_EQ(weapon(1).Range, 255);
    EXPECT_TRUE(heard().empty()) << "restoring the box's own value refuses nothing";
  }
}

}  // namespace
}  // namespace weapons_test
