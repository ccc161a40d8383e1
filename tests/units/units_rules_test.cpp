#include <gtest/gtest.h>

#include "data/codes.h"
#include "data/layout.h"
#include "data/rows.h"
#include "data/text.h"
#include "units_window.h"

namespace units_test {
namespace {

namespace at = data::offset;
using UnitsRulesTest = UnitWindow;

TEST_F(UnitsRulesTest, KeyFilterTonesAndFlag) {
  patch(at::men(1), 120);
  open();
  struct Case {
    int box;
    std::string start;  // replaces the box's text first ("" leaves it)
    int key;
    std::vector<int> tones;
    std::string after;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {2, "", '5', {BeepFull, BeepRefused}, "120", false},  // full numeric box
      {2, "", 'a', {BeepFull, BeepRefused}, "120", false},
      {1, "4", 'x', {BeepRefused}, "4", false},
      {1, "4", ' ', {BeepRefused}, "4", false},
      {1, "4", '7', {}, "47", true},
      {2, "", forms::key::Backspace, {}, "12", true},  // always taken, even when full
      {7, "Panzer", ' ', {}, "Panzer ", true},
      {7, "Panzer", 'x', {}, "Panzerx", true},
      {7, "ABCDEFGHIJKLMNO", 'P', {BeepFull}, "ABCDEFGHIJKLMNO", false},
      // Trailing blanks count: a sixteenth character could not be stored.
      {7, "ABCDEFGHIJKLMN ", 'X', {BeepFull}, "ABCDEFGHIJKLMN ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("box " + std::to_string(c.box) + " key " + std::to_string(c.key));
    if (c.start.empty()) {
      focusBox(c.box);
    } else {
      replaceIn(c.box, c.start);
    }
    session.changes.markSaved();
    tones.clear();
    key(c.key);
    EXPECT_EQ(heard(), c.tones);
    EXPECT_EQ(text(c.box), c.after);
    EXPECT_EQ(flag(), c.accepted ? "1" : "0");
    key(forms::key::Tab);
  }
}

TEST_F(UnitsRulesTest, AValueAbove254RevertsToTheTextTheBoxHadOnEntry) {
  patch(at::cost(1), 12);
  open();
  focusBox(1);
  key(forms::key::ShiftHome);  // "12" selected: typing replaces it
  type("30");
  EXPECT_EQ(unit(1).Cost, 30);
  EXPECT_TRUE(tones.tones.empty());
  type("0");
  EXPECT_EQ(text(1), "12");
  EXPECT_EQ(unit(1).Cost, 12);
  EXPECT_EQ(heard(), std::vector<int>{BeepFull});
  // 254 itself is taken.
  replaceIn(1, "254");
  EXPECT_EQ(unit(1).Cost, 254);
  EXPECT_EQ(heard(), std::vector<int>{BeepFull});
}

// A paste into a box is typed by the same key filter: what the box refuses beeps once for the
// whole paste, and its line end is no key.
TEST_F(UnitsRulesTest, APasteGoesThroughTheKeyFilterAndBeepsOnce) {
  patch(at::cost(1), 12);
  open();
  focusBox(1);
  key(forms::key::ShiftHome);
  session.changes.markSaved();
  term.paste("1x2 y3\r\n");
  pump();
  EXPECT_EQ(text(1), "123");
  EXPECT_EQ(unit(1).Cost, 123);
  EXPECT_EQ(heard(), std::vector<int>{BeepRefused});
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(app.focused(), u->Text[1]);
}

TEST_F(UnitsRulesTest, ValuesAreStoredAsTheyAreTyped) {
  open();
  struct Case {
    int box;
    std::int16_t data::UnitRecord::*field;
  };
  const std::vector<Case> plain = {
      {1, &data::UnitRecord::Cost},        {2, &data::UnitRecord::Men},
      {3, &data::UnitRecord::Size},        {4, &data::UnitRecord::Speed},
      {5, &data::UnitRecord::Radio},       {6, &data::UnitRecord::Graphic},
      {8, &data::UnitRecord::FireControl}, {9, &data::UnitRecord::Side},
      {32, &data::UnitRecord::HeatAmmo},   {33, &data::UnitRecord::HvapAmmo},
  };
  int value = 100;
  for (const Case& c : plain) {
    replaceIn(c.box, std::to_string(++value));
    EXPECT_EQ(unit(1).*c.field, value) << "box " << c.box;
  }
  for (int k = 1; k <= 4; ++k) {
    replaceIn(22 + 2 * k, std::to_string(10 + k));
    replaceIn(23 + 2 * k, std::to_string(20 + k));
    EXPECT_EQ(unit(1).heAmmo(k), 10 + k);
    EXPECT_EQ(unit(1).apAmmo(k), 20 + k);
  }
  // Every HEAT value here is above its AP value, so only the typed facing moves.
  for (int f = 1; f <= 7; ++f) {
    replaceIn(16 + f, std::to_string(200 + f));
    replaceIn(9 + f, std::to_string(150 + f));
    EXPECT_EQ(unit(1).armorVsAp(f), 150 + f);
    EXPECT_EQ(unit(1).armorVsHeat(f), 200 + f);
  }
}

TEST_F(UnitsRulesTest, HeatArmourFollowsApArmourBothWays) {
  patch(at::armorVsAp(2, 1), 50);
  patch(at::armorVsHeat(2, 1), 60);
  open();
  clickUnitRow(1);
  ASSERT_EQ(text(17), "60");

  replaceIn(10, "70");
  EXPECT_EQ(text(17), "70");
  EXPECT_EQ(unit(2).armorVsAp(1), 70);
  EXPECT_EQ(unit(2).armorVsHeat(1), 70);

  // A lower HEAT value is stored while typed, and raised again on leaving the box.
  replaceIn(17, "40");
  EXPECT_EQ(unit(2).armorVsHeat(1), 40);
  key(forms::key::Tab);
  EXPECT_EQ(text(17), "70");
  EXPECT_EQ(unit(2).armorVsHeat(1), 70);

  // ... or at once when the mouse moves, focus or not.
  replaceIn(17, "40");
  hover(*u->HelpLabel[210]);
  EXPECT_EQ(app.focused(), u->Text[17]);
  EXPECT_EQ(text(17), "70");
  EXPECT_EQ(unit(2).armorVsHeat(1), 70);

  // Equal values are left alone; a lower AP value does not lower HEAT.
  replaceIn(10, "20");
  key(forms::key::Tab);
  EXPECT_EQ(unit(2).armorVsAp(1), 20);
  EXPECT_EQ(unit(2).armorVsHeat(1), 70);
}

TEST_F(UnitsRulesTest, AnEmptiedBoxGetsItsTextBack) {
  patch(at::men(1), 35);
  open();
  // On leaving by Tab.
  replaceIn(2, "");
  key(forms::key::Backspace);
  EXPECT_EQ(text(2), "");
  EXPECT_EQ(unit(1).Men, 0);  // an empty box holds 0 while it stays empty
  key(forms::key::Tab);
  EXPECT_EQ(text(2), "35");
  EXPECT_EQ(unit(1).Men, 35);

  // On hovering over a label, the unit list, the weapon list or the background, while the
  // box keeps the focus.
  const std::vector<const forms::Control*> places = {u->HelpLabel[100], u->HelpLabel[500],
                                                     u->HelpLabel[0], u->ListUnits, u->ListWeapons};
  for (const forms::Control* place : places) {
    focusBox(2);
    key(forms::key::Backspace);
    key(forms::key::Backspace);
    ASSERT_EQ(text(2), "");
    hover(*place);
    EXPECT_EQ(text(2), "35") << place->name() << place->index();
    EXPECT_EQ(app.focused(), u->Text[2]);
  }
  focusBox(2);
  key(forms::key::Backspace);
  key(forms::key::Backspace);
  term.move(47, 70);  // background, below the weapon list
  pump();
  EXPECT_EQ(text(2), "35");

  // Hovering over a box, a button or a frame's empty space is no leave-box check.
  key(forms::key::Backspace);
  key(forms::key::Backspace);
  hover(*u->Text[1]);
  hover(*u->Buttons[2]);
  const forms::Rect frame = u->Frame[0]->screenRect();
  term.move(frame.row + 7, frame.col + 5);  // the frame's empty row between Radio and Graphic
  pump();
  EXPECT_EQ(text(2), "");
  key(forms::key::Tab);
  EXPECT_EQ(text(2), "35");

  // The name box may stay empty.
  focusBox(7);
  key(forms::key::ShiftHome);
  key(forms::key::Backspace);
  key(forms::key::Tab);
  EXPECT_EQ(text(7), "");
  EXPECT_TRUE(unit(1).Name.isBlank());
}

TEST_F(UnitsRulesTest, NameBoxStoresPaddedNameAndRebuildsTheRow) {
  open();
  replaceIn(7, "  Tiger");
  EXPECT_EQ(text(7), "Tiger");  // leading blanks go while typing
  EXPECT_EQ(unit(1).Name.text(), data::padTo15("Tiger"));
  EXPECT_EQ(u->ListUnits->item(0), data::unitListRow(unit(1), 1));
  EXPECT_EQ(u->ListUnits->item(0).substr(0, 16), data::padTo15("Tiger") + " ");
}

TEST_F(UnitsRulesTest, WeaponNumberBoxesNameTheirWeapon) {
  open();
  replaceIn(35, "3");
  EXPECT_EQ(unit(1).weapon(2), 3);
  EXPECT_EQ(u->HelpLabel[6]->caption(), session.tables.weapons[3].Name.text());
  EXPECT_EQ(u->HelpLabel[6]->caption().size(), 15u);
  replaceIn(35, "0");
  EXPECT_EQ(unit(1).weapon(2), 0);
  EXPECT_EQ(u->HelpLabel[6]->caption(), "");
  replaceIn(35, "252");  // passes the limit but names no slot
  EXPECT_EQ(unit(1).weapon(2), 252);
  EXPECT_EQ(u->HelpLabel[6]->caption(), "");
}

TEST_F(UnitsRulesTest, DropDownPicksAreStoredAndMarkTheFlag) {
  open();
  struct Case {
    int k;
    int position;
    std::int16_t data::UnitRecord::*field;
    int stored;
  };
  const std::vector<Case> cases = {
      {0, 7, &data::UnitRecord::UnitClass, 7},
      {1, 13, &data::UnitRecord::AvailableDate, 11},  // Jan 1941
      {2, 61, &data::UnitRecord::UnavailableDate, 15},
      {3, 3, &data::UnitRecord::Nationality, 3},
  };
  for (const Case& c : cases) {
    session.changes.markSaved();
    forms::DropDown& drop = *u->ListCombo[c.k];
    click(drop);  // opens the list
    ASSERT_TRUE(drop.isOpen());
    key(forms::key::Home);
    for (int i = 0; i < c.position; ++i) key(forms::key::Down);
    key(forms::key::Enter);
    EXPECT_EQ(drop.selected(), c.position);
    EXPECT_EQ(unit(1).*c.field, c.stored) << c.k;
    EXPECT_EQ(flag(), "1");
  }
  EXPECT_EQ(u->ListUnits->item(0), data::unitListRow(unit(1), 1));
  EXPECT_NE(u->ListUnits->item(0).find(" " + data::nationalityAbbreviation(3) + " #1"),
            std::string::npos);
}

TEST_F(UnitsRulesTest, AnEditByTheDeleteKeyMarksTheFlag) {
  patch(at::cost(1), 45);
  open();
  focusBox(1);
  key(forms::key::Home);
  key(forms::key::Delete);
  EXPECT_EQ(text(1), "5");
  EXPECT_EQ(unit(1).Cost, 5);
  EXPECT_EQ(flag(), "1");
  // A Delete that removes nothing is no edit.
  session.changes.markSaved();
  key(forms::key::End);
  key(forms::key::Delete);
  EXPECT_EQ(flag(), "0");
}

}  // namespace
}  // namespace units_test
