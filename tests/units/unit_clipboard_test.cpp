/*
 * Drives the unit editor's Edit menu through copy, paste and delete, and compares whole unit
 * records with the labels, boxes and list rows that show them. The tests follow one pattern: patch
 * the sample files if needed, open the editor, select a row, give the command by its letter, then
 * check the record and the changes flag. List rows count from 0 and units from 1, so row 1 holds
 * unit 2. The copied unit outlives a reopen, which lets one test carry it from one file to
 * another.
 */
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
  // Works on its own copy, so comparing with the result checks the other fields too, not just the
  // number.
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
  // Labels 5 to 8 show the names of weapons 1 to 4; a slot without a weapon has an empty label.
  for (int k = 1; k <= 4; ++k) {
    const int w = copied.weapon(k);
    EXPECT_EQ(u->HelpLabel[4 + k]->caption(), w > 0 ? state.tables.weapons[w].Name.text() : "");
  }
  EXPECT_TRUE(tones.tones.empty());
}

TEST_F(UnitsClipboardTest, APastedValueAboveTheLimitLeavesThatBoxAsItWas) {
  patch(data::offset::armorVsAp(25, 6), 255);  // loads as 745
  patch(data::offset::armorVsHeat(25, 6), 0);
  open();
  replaceIn(1, "12");  // the last box entered holds "12"
  clickUnitRow(24);
  edit('c');
  clickUnitRow(1);
  // A copy taken before the paste, since a refused box is expected to keep these values.
  const data::UnitRecord before = unit(2);
  tones.clear();
  edit('p');
  // Every refused box answers with BeepFull and keeps the target's value; the rest is pasted.
  const data::UnitRecord& source = unit(25);
  std::size_t refused = 0;
  for (int f = 1; f <= 7; ++f) {
    SCOPED_TRACE(f);
    // The expected heat armour below depends on this value: when its own paste is refused, the old
    // heat armour is still raised to the AP armour now in place. Old heat 50 with AP 80 would give
    // 80.
    const int ap = source.armorVsAp(f) > 254 ? before.armorVsAp(f) : source.armorVsAp(f);
    refused += source.armorVsAp(f) > 254;
    refused += source.armorVsHeat(f) > 254;
    EXPECT_EQ(unit(2).armorVsAp(f), ap);
    EXPECT_EQ(unit(2).armorVsHeat(f), source.armorVsHeat(f) > 254
                                          ? std::max<int>(before.armorVsHeat(f), ap)
                                          : source.armorVsHeat(f));
  }
  EXPECT_GE(refused, 2u);  // at least the rear turret's two boxes
  // One tone for each refused box and no others; the tones were cleared just before the paste.
  EXPECT_EQ(heard(), std::vector<int>(refused, BeepFull));
  EXPECT_EQ(text(15), data::decimal(before.armorVsAp(6)));
  EXPECT_EQ(unit(2).Cost, source.Cost);
  EXPECT_EQ(unit(2).Name, source.Name);
}

TEST_F(UnitsClipboardTest, PasteOfTheSameDataStillMarksTheFlag) {
  open();
  const data::UnitRecord before = unit(1);
  edit('c');
  edit('p');
  EXPECT_EQ(flag(), "1");
  EXPECT_TRUE(unit(1) == before);
}

TEST_F(UnitsClipboardTest, PasteCarriesAUnitIntoAnotherFile) {
  open();
  clickUnitRow(1);
  const data::UnitRecord copied = unit(2);
  // After a reopen, paste stays enabled only for a copied unit with a cost, so a cost of 0 would
  // spoil the steps below.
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
  // Reads the file from disk again, so this checks what was saved and not what the editor holds.
  EXPECT_TRUE(data::loadObFile(dir / "OBUS").units[3] == inSlot(copied, 3));
}

TEST_F(UnitsClipboardTest, PasteIsEnabledAfterAReloadOnlyForANonZeroCost) {
  open();
  // Row 199 is unit 200. Copying it enables paste at once despite its zero cost; the reopen is
  // what disables it.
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
  u->ChangesLabel->setCaption("0");
  edit('d');
  EXPECT_EQ(flag(), "1");
  EXPECT_TRUE(unit(5) == cleared);
}

}  // namespace
}  // namespace units_test
