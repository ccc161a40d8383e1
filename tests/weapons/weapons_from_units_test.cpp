// The weapon editor opened from the real unit editor by its "&Weapons" button, as a user does.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>

#include "data/load.h"
#include "data/rows.h"
#include "data/text.h"
#include "forms/application.h"
#include "forms/term/scripted_terminal.h"
#include "forms/term/tones.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "support/unit_editor_driver.h"
#include "units/units.h"
#include "weapons/weapons.h"

namespace weapons_test {
namespace {

// Runs the weapon editor on top of a live unit editor. Clicks and keys queued in one step take
// effect before the next, so a step checks what its predecessor asked for.
class FromUnits : public ::testing::Test, protected testing_support::UnitEditorDriver {
 protected:
  void inWeapons(std::deque<std::function<void(weapons::Weapons&)>> steps) {
    inModal<weapons::Weapons>('w', std::move(steps));
  }
  // Only queues the keys and does not pump, so it can be called from inside a step while the
  // weapon window is open.
  void closeFromFileMenu() {
    term.key(forms::key::alt('f'));
    term.type("c");
  }

  // Returns the slot of the first weapon of unit 1. A bad slot is reported with EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  int carriedWeapon() const {
    const int slot = session.tables.units[1].weapon(1);
    EXPECT_TRUE(data::WeaponTable::isSlot(slot)) << "unit 1 of the sample carries a weapon";
    return slot;
  }
};

TEST_F(FromUnits, ARenamedWeaponShowsInTheUnitEditorsListAndLabels) {
  const int slot = carriedWeapon();
  const std::string oldName = session.tables.weapons[slot].Name.text();
  ASSERT_EQ(u->HelpLabel[5]->caption(), oldName);
  inWeapons({
      [&](weapons::Weapons& w) {
        EXPECT_EQ(app.activeForm(), &w);
        // List rows count from 0 and weapon slots from 1.
        queueClickRow(*w.ListWeapons, slot - 1);
      },
      [&](weapons::Weapons& w) {
        ASSERT_EQ(w.Text[0]->text(), std::to_string(slot));
        // Column 15 lies behind a name of full length, so the 15 Backspaces that follow can empty
        // the box.
        queueClick(*w.Text[1], 15);
        for (int n = 0; n < 15; ++n) term.key(forms::key::Backspace);
        term.type("Renamed Gun");
      },
      [&](weapons::Weapons& w) {
        EXPECT_EQ(u->HelpLabel[5]->caption(), oldName) << "refreshed only on closing";
        EXPECT_EQ(u->ChangesLabel->caption(), "1") << "marked at the moment of the change";
        queueClick(*w.Buttons, 2);
      },
  });
  // "Renamed Gun" has 11 characters and is stored with 4 blanks behind it, to the fixed length of
  // 15.
  const std::string renamed = data::padTo15("Renamed Gun");
  EXPECT_EQ(session.tables.weapons[slot].Name.text(), renamed);
  EXPECT_EQ(u->ListWeapons->item(slot - 1), renamed + "     #" + std::to_string(slot));
  EXPECT_EQ(u->HelpLabel[5]->caption(), renamed);
  // The unit still carries the same slot number; the rename reaches its label through the weapon
  // table.
  EXPECT_EQ(u->Text[34]->text(), std::to_string(slot));
  EXPECT_EQ(u->ChangesLabel->caption(), "1");
}

TEST_F(FromUnits, TheButtonLeavesAnUnchangedWeaponSideAloneTheFileMenuAlwaysRefreshes) {
  const int slot = carriedWeapon();
  const std::string before = u->ListWeapons->item(slot - 1);
  const std::string labelBefore = u->HelpLabel[5]->caption();
  // A name changed behind the window's back shows in the unit editor only after a refresh.
  auto renameBehindTheWindow = [&](weapons::Weapons&) {
    // Writes straight to the table, so neither window notices a change and the new name works as a
    // probe for a refresh.
    session.tables.weapons[slot].Name = "Quiet Change";
  };

  inWeapons({renameBehindTheWindow,
             [&](weapons::Weapons& w) {
               queueClickRow(*w.ListWeapons, 5);  // browsing is no change
             },
             [&](weapons::Weapons& w) {
               EXPECT_EQ(w.ChangeOccured->caption(), "NO");
               queueClick(*w.Buttons, 2);
             }});
  // The table already holds "Quiet Change". The old row shows that closing by the button with
  // ChangeOccured at "NO" skipped the refresh.
  EXPECT_EQ(u->ListWeapons->item(slot - 1), before);
  EXPECT_EQ(u->HelpLabel[5]->caption(), labelBefore);
  EXPECT_EQ(u->ChangesLabel->caption(), "0") << "browsing the first time marks nothing";

  // Opens and closes again without an edit. The name set during the first opening now appears,
  // because this way of closing refreshes even when nothing was changed.
  inWeapons({[&](weapons::Weapons&) { closeFromFileMenu(); }});
  EXPECT_EQ(u->ListWeapons->item(slot - 1),
            data::padTo15("Quiet Change") + "     #" + std::to_string(slot));
  EXPECT_EQ(u->HelpLabel[5]->caption(), data::padTo15("Quiet Change"));
  EXPECT_EQ(u->ChangesLabel->caption(), "0");
}

TEST_F(FromUnits, ClosingFromTheFileMenuRefillsAnEmptiedBoxBeforeAnythingIsSaved) {
  constexpr int kAccuracyBox = 9;
  const std::int16_t accuracy = session.tables.weapons[1].Accuracy;
  // An emptied value box stores 0, so a refill could not be told from a lost value if the accuracy
  // were 0 to begin with.
  ASSERT_NE(accuracy, 0);
  inWeapons({
      [&](weapons::Weapons& w) {
        // Clicks behind the digits, so that Shift+Home selects the whole text and Backspace
        // removes it.
        queueClick(*w.Text[kAccuracyBox], 3);
        term.key(forms::key::ShiftHome);
        term.key(forms::key::Backspace);
      },
      [&](weapons::Weapons& w) {
        ASSERT_EQ(w.Text[kAccuracyBox]->text(), "");
        closeFromFileMenu();
      },
  });
  // The box was still empty when the menu command came, so the old value must have been put back
  // on the way out.
  EXPECT_EQ(session.tables.weapons[1].Accuracy, accuracy);
  term.key(forms::key::alt('s'));
  app.pump();
  // Reads both files back from disk, to show that the temporary 0 reached neither of them.
  for (const char* file : {"OBPZ", "OBUS"})
    EXPECT_EQ(data::loadObFile(dir / file).weapons[1].Accuracy, accuracy) << file;
}

}  // namespace
}  // namespace weapons_test
