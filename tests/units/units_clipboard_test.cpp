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
using UnitsClipboardTest = UnitWindow;

// The record as it would be in another slot.
data::UnitRecord inSlot(data::UnitRecord record, int slot) {
  record.Number = static_cast<std::int16_t>(slot);
  return record;
}

TEST_F(UnitsClipboardTest, PasteCopiesEveryFieldButTheSlotNumber) {
  open();
  clickUnitRow(1);
  const data::UnitRecord copied = unit(2);
  edit('c');
  EXPECT_TRUE(u->zPasteSlot->enabled());
  EXPECT_EQ(flag(), "0");  // copying is no edit
  EXPECT_TRUE(unit(2) == copied);

  clickUnitRow(19);
  edit('p');
  EXPECT_EQ(flag(), "1");
  EXPECT_TRUE(unit(20) == inSlot(copied, 20));
  EXPECT_EQ(text(0), "20");
  EXPECT_EQ(u->ListUnits->item(19), data::unitListRow(unit(20), 20));
  for (int k = 1; k <= 4; ++k) {
    const int w = copied.weapon(k);
    EXPECT_EQ(u->HelpLabel[4 + k]->caption(), w > 0 ? session.tables.weapons[w].Name.text() : "");
  }
  EXPECT_TRUE(tones.tones.empty());
}

TEST_F(UnitsClipboardTest, APastedValueAboveTheLimitIsStoredAsCopied) {
  patch(at::armorVsAp(25, 6), 255);  // rear turret, factor 2.92: loads as 745
  patch(at::armorVsHeat(25, 6), 0);
  patch(at::cost(25), 255);
  open();
  replaceIn(1, "12");  // the last box entered holds "12"
  clickUnitRow(24);
  edit('c');
  clickUnitRow(1);
  tones.clear();
  edit('p');
  EXPECT_TRUE(unit(2) == inSlot(unit(25), 2));
  EXPECT_EQ(unit(2).armorVsAp(6), 745);
  EXPECT_EQ(unit(2).armorVsHeat(6), 745);
  EXPECT_EQ(unit(2).Cost, 255);
  EXPECT_EQ(text(15), data::padTo15("745"));
  EXPECT_TRUE(tones.tones.empty());

  // Slot 2 keeps its armour unscaled: the save names a value that does not fit and writes
  // nothing.
  std::string shown;
  testing_support::answerNextBox(term, shown);
  const std::uint8_t costBefore = byteAt(at::cost(2));
  key(forms::key::alt('s'));
  EXPECT_NE(shown.find("FILE WRITE ERROR!"), std::string::npos);
  EXPECT_NE(
      shown.find("unit 2 (" + std::string(data::trimRight(unit(25).Name.view())) + "): ArmorVsAp("),
      std::string::npos)
      << shown;
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(byteAt(at::cost(2)), costBefore);
}

TEST_F(UnitsClipboardTest, PasteOfTheSameDataStillMarksTheFlag) {
  open();
  const data::UnitRecord before = unit(1);
  edit('c');
  edit('p');
  EXPECT_EQ(flag(), "1");
  EXPECT_TRUE(unit(1) == before);
}

TEST_F(UnitsClipboardTest, ABoxPastedWhileItHasTheFocusTakesNoDigitItCouldNotStore) {
  open();
  edit('c');
  clickUnitRow(1);
  focusBox(1);
  edit('p');
  ASSERT_EQ(text(1), data::padTo15(data::decimal(unit(1).Cost)));
  tones.clear();
  type("5");
  EXPECT_EQ(heard(), (std::vector<int>{BeepFull, BeepRefused}));
  EXPECT_EQ(text(1), data::padTo15(data::decimal(unit(1).Cost)));
  EXPECT_EQ(unit(2).Cost, unit(1).Cost);
  // Entering the box again drops the blanks, and it takes digits as before.
  key(forms::key::Tab);
  key(forms::key::BackTab);
  ASSERT_EQ(app.focused(), u->Text[1]);
  key(forms::key::Backspace);
  type("5");
  EXPECT_EQ(unit(2).Cost, unit(1).Cost / 10 * 10 + 5);
}

TEST_F(UnitsClipboardTest, PasteCarriesAUnitIntoAnotherFile) {
  open();
  clickUnitRow(1);
  const data::UnitRecord copied = unit(2);
  ASSERT_NE(copied.Cost, 0);
  edit('c');

  reopen("OBUS");
  EXPECT_EQ(flag(), "0");
  EXPECT_TRUE(u->zPasteSlot->enabled());
  clickUnitRow(2);
  edit('p');
  EXPECT_TRUE(unit(3) == inSlot(copied, 3));
  EXPECT_EQ(u->ListUnits->item(2), data::unitListRow(copied, 3));

  u->Buttons[3]->press();
  pump();
  EXPECT_EQ(flag(), "0");
  EXPECT_TRUE(data::loadObFile(dir / "OBUS").units[3] == inSlot(copied, 3));
}

// A copied nationality code without an entry has no position to paste: the target keeps its
// own code, and its drop-down goes on showing it.
TEST_F(UnitsClipboardTest, ACopiedNationalityWithoutAnEntryLeavesTheTargetsOwn) {
  patch(at::unitNationality(2), 77);
  patch(at::unitNationality(6), 3);
  open();
  clickUnitRow(1);
  edit('c');
  clickUnitRow(5);
  edit('p');
  EXPECT_EQ(unit(6).Nationality, 3);
  EXPECT_EQ(u->ListCombo[units::kNationalityDrop]->selected(), 3);
  EXPECT_EQ(u->ListUnits->item(5), data::unitListRow(unit(6), 6));
}

TEST_F(UnitsClipboardTest, PasteIsEnabledAfterAReloadOnlyForANonZeroCost) {
  open();
  clickUnitRow(199);  // past the sample's units: everything 0
  ASSERT_EQ(text(1), "0");
  edit('c');
  EXPECT_TRUE(u->zPasteSlot->enabled());
  reopen("OBPZ");
  EXPECT_FALSE(u->zPasteSlot->enabled());
  // A disabled item cannot be chosen.
  edit('p');
  EXPECT_EQ(flag(), "0");

  edit('c');  // unit 1 costs something
  reopen("OBMA");
  EXPECT_TRUE(u->zPasteSlot->enabled());
}

TEST_F(UnitsClipboardTest, DeleteClearsTheUnitButKeepsNationalityAndNumber) {
  patch(at::unitNationality(5), 3);
  open();
  clickUnitRow(4);
  edit('d');
  EXPECT_EQ(flag(), "1");
  data::UnitRecord cleared;
  cleared.Number = 5;
  cleared.Name = "";
  cleared.Nationality = 3;
  EXPECT_TRUE(unit(5) == cleared);
  EXPECT_EQ(text(0), "5");
  EXPECT_EQ(text(7), "");
  EXPECT_EQ(u->ListCombo[3]->selected(), 3);
  EXPECT_EQ(u->ListUnits->item(4), std::string(16, ' ') + "RUM #5");
  for (int k = 5; k <= 8; ++k) EXPECT_EQ(u->HelpLabel[k]->caption(), "");

  // Deleting a unit that is already empty is still an edit.
  session.changes.markSaved();
  edit('d');
  EXPECT_EQ(flag(), "1");
  EXPECT_TRUE(unit(5) == cleared);
}

}  // namespace
}  // namespace units_test
