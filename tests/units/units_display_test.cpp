#include <gtest/gtest.h>

#include "data/codes.h"
#include "data/layout.h"
#include "data/load.h"
#include "data/rows.h"
#include "data/text.h"
#include "units_window.h"

namespace units_test {
namespace {

namespace at = data::offset;
using UnitsDisplayTest = UnitWindow;

TEST_F(UnitsDisplayTest, CodesWithoutAnEntrySurviveDisplayAndSave) {
  patch(at::unitNationality(3), 20);
  patch(at::unitAvailableDate(9), 5);  // no date has this code
  open();

  // The sample's unit 11 has class 60.
  clickUnitRow(8);
  EXPECT_EQ(u->ListCombo[1]->selected(), data::kDateCount - 1);
  EXPECT_EQ(u->ListCombo[1]->item(u->ListCombo[1]->selected()), "Jan+   1945");
  EXPECT_EQ(unit(9).AvailableDate, 5);
  clickUnitRow(10);
  EXPECT_EQ(u->ListCombo[0]->selected(), 0);
  EXPECT_EQ(unit(11).UnitClass, 60);
  clickUnitRow(2);
  EXPECT_EQ(u->ListCombo[3]->selected(), -1);
  EXPECT_EQ(unit(3).Nationality, 20);
  EXPECT_EQ(flag(), "0");

  u->Buttons[3]->press();
  pump();
  EXPECT_EQ(byteAt(at::unitAvailableDate(9)), 5);
  EXPECT_EQ(byteAt(at::unitClass(11)), 60);
  EXPECT_EQ(byteAt(at::unitNationality(3)), 20);

  // A pick replaces the kept code.
  clickUnitRow(10);
  u->ListCombo[0]->setSelected(4);
  EXPECT_EQ(unit(11).UnitClass, 4);
  EXPECT_EQ(flag(), "1");
}

TEST_F(UnitsDisplayTest, HeatArmourBelowApIsRaisedByTheDisplay) {
  patch(at::armorVsAp(2, 1), 80);
  patch(at::armorVsHeat(2, 1), 50);
  patch(at::armorVsAp(3, 1), 80);  // unit 3 shows the same AP text first, raising no change
  patch(at::armorVsHeat(3, 1), 50);
  open();
  for (int slot : {2, 3}) {
    clickUnitRow(slot - 1);
    EXPECT_EQ(text(10), "80");
    EXPECT_EQ(text(17), "80");
    EXPECT_EQ(unit(slot).armorVsAp(1), 80);
    EXPECT_EQ(unit(slot).armorVsHeat(1), 80) << slot;
  }
  EXPECT_EQ(flag(), "0");
}

TEST_F(UnitsDisplayTest, ValuesAboveTheBoxLimitAreShownAndKept) {
  patch(at::armorVsAp(25, 6), 255);  // rear turret, factor 2.92
  patch(at::armorVsHeat(25, 6), 0);
  patch(at::cost(25), 255);
  patch(at::unitWeapon(25, 2), 251);
  open();
  clickUnitRow(24);
  EXPECT_EQ(text(15), "745");
  EXPECT_EQ(text(22), "745");
  EXPECT_EQ(text(1), "255");
  EXPECT_EQ(text(35), "251");
  EXPECT_EQ(u->HelpLabel[6]->caption(), "");  // 251 names no weapon slot
  EXPECT_EQ(unit(25).armorVsAp(6), 745);
  EXPECT_EQ(unit(25).Cost, 255);
  EXPECT_EQ(unit(25).weapon(2), 251);
  EXPECT_TRUE(tones.tones.empty());
  EXPECT_EQ(flag(), "0");

  // Tabbing through the boxes neither beeps nor changes them.
  focusBox(15);
  key(forms::key::Tab);
  EXPECT_EQ(text(15), "745");
  EXPECT_TRUE(tones.tones.empty());
  // A lower HEAT value typed is raised to the AP value again, also above the limit.
  replaceIn(22, "40");
  key(forms::key::Tab);
  EXPECT_EQ(text(22), "745");
  EXPECT_EQ(unit(25).armorVsHeat(6), 745);
  EXPECT_TRUE(tones.tones.empty());

  u->Buttons[3]->press();
  pump();
  EXPECT_EQ(byteAt(at::armorVsAp(25, 6)), 255);
  // A HEAT value above a byte that follows its AP value goes back as the zero it came from.
  EXPECT_EQ(byteAt(at::armorVsHeat(25, 6)), 0);
  EXPECT_EQ(byteAt(at::cost(25)), 255);
  EXPECT_EQ(byteAt(at::unitWeapon(25, 2)), 251);
}

TEST_F(UnitsDisplayTest, NamesAndRows) {
  open();
  const data::Tables file = data::loadObFile(dir / "OBPZ");

  // Unit 7's name has two leading blanks: the box and the record lose them.
  clickUnitRow(6);
  const std::string trimmed(data::trimLeft(file.units[7].Name.view()));
  EXPECT_EQ(text(7), trimmed);
  EXPECT_EQ(unit(7).Name.text(), data::padTo15(data::trimRight(trimmed)));
  EXPECT_EQ(u->ListUnits->item(6), data::unitListRow(unit(7), 7));

  // Unit 12 is blank: its row begins with 16 blanks.
  clickUnitRow(11);
  EXPECT_EQ(text(7), "");
  EXPECT_EQ(u->ListUnits->item(11).substr(0, 17),
            std::string(16, ' ') + data::nationalityAbbreviation(unit(12).Nationality)[0]);

  // A weapon number shows that weapon's whole stored name; 0 an empty label.
  for (int k = 1; k <= 4; ++k) {
    const int w = unit(12).weapon(k);
    EXPECT_EQ(text(33 + k), data::decimal(w));
    EXPECT_EQ(u->HelpLabel[4 + k]->caption(), w > 0 ? file.weapons[w].Name.text() : "");
  }
  EXPECT_EQ(flag(), "0");
}

TEST_F(UnitsDisplayTest, TheListClickKeepsTheFlag) {
  open();
  clickUnitRow(4);
  EXPECT_EQ(flag(), "0");
  focusBox(2);
  type("1");
  ASSERT_EQ(flag(), "1");
  clickUnitRow(9);  // unit 10 also passes its shown values through the handlers
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(text(0), "10");
}

TEST_F(UnitsDisplayTest, TypingANumberSelectsThatUnitKeystrokeByKeystroke) {
  open();
  focusBox(0);  // "1", caret behind it
  type("2");
  EXPECT_EQ(u->ListUnits->selected(), 11);
  EXPECT_EQ(text(1), data::decimal(unit(12).Cost));
  type("5");
  EXPECT_EQ(u->ListUnits->selected(), 124);
  EXPECT_EQ(text(7), "");
  key(forms::key::Backspace);
  EXPECT_EQ(text(0), "12");
  EXPECT_EQ(u->Text[0]->caretPosition(), 2);
  key(forms::key::Backspace);
  EXPECT_EQ(text(0), "1");
  EXPECT_EQ(u->ListUnits->selected(), 0);
  EXPECT_EQ(text(1), data::decimal(unit(1).Cost));

  // Numbers that name no unit keep the selection.
  key(forms::key::Backspace);
  EXPECT_EQ(text(0), "");
  EXPECT_EQ(u->ListUnits->selected(), 0);
  type("0");
  EXPECT_EQ(u->ListUnits->selected(), 0);
  key(forms::key::Backspace);
  type("25");
  ASSERT_EQ(u->ListUnits->selected(), 24);
  type("0");
  EXPECT_EQ(text(0), "250");
  EXPECT_EQ(u->ListUnits->selected(), 24);
  EXPECT_TRUE(u->ListUnits->enabled());
  // The boxes still edit the unit shown.
  replaceIn(1, "77");
  EXPECT_EQ(unit(25).Cost, 77);

  // Above 254 the box returns to the number it had on entry, with its tone, and shows that
  // unit.
  clickUnitRow(6);
  tones.clear();
  replaceIn(0, "30");
  ASSERT_EQ(u->ListUnits->selected(), 29);
  type("0");
  EXPECT_EQ(text(0), "7");
  EXPECT_EQ(u->ListUnits->selected(), 6);
  EXPECT_EQ(heard(), std::vector<int>{BeepFull});
}

TEST_F(UnitsDisplayTest, TheWeaponListChangesNothing) {
  open();
  const data::Tables before = session.tables;
  forms::ListBox& list = *u->ListWeapons;
  const forms::Rect r = list.screenRect();
  term.click(r.row + 3, r.col + 1);
  pump();
  EXPECT_EQ(list.selected(), 2);
  EXPECT_TRUE(session.tables == before);
  EXPECT_EQ(flag(), "0");
}

TEST_F(UnitsDisplayTest, RefreshingTheWeaponSideRereadsTheWeaponTable) {
  open();
  const int w = unit(1).weapon(1);
  ASSERT_GT(w, 0);
  session.tables.weapons[w].Name = "Renamed gun";
  const std::string costBefore = text(1);
  u->refreshWeaponSide();
  EXPECT_EQ(u->HelpLabel[5]->caption(), data::padTo15("Renamed gun"));
  EXPECT_EQ(u->ListWeapons->item(w - 1), data::weaponListRow(session.tables.weapons[w], w));
  EXPECT_EQ(u->ListWeapons->count(), 249);
  EXPECT_EQ(text(1), costBefore);
}

}  // namespace
}  // namespace units_test
