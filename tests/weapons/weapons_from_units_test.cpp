// The weapon editor opened from the real unit editor by its "&Weapons" button, as a user does.

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "data/rows.h"
#include "data/text.h"
#include "forms/application.h"
#include "forms/term/scripted_terminal.h"
#include "forms/term/tones.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "units/units.h"
#include "weapons/weapons.h"

namespace weapons_test {
namespace {

class FromUnits : public ::testing::Test {
 protected:
  FromUnits() {
    testing_support::writeSampleSet(dir.path());
    state.ObDirectory = dir.path().string() + "/";
    state.ObFileName = "OBPZ";
    auto& window = app.create<units::Units>(app, state);
    app.show(window);
    app.pump();
    u = &window;
  }

  // Opens the weapon editor with Alt+W and runs the steps inside its modal loop, one each
  // time the loop has handled the input the step before pushed. The last step closes it.
  void inWeapons(std::deque<std::function<void(weapons::Weapons&)>> steps) {
    term.whenIdle = [this, &steps] {
      if (steps.empty() || state.weapons == nullptr) return false;
      auto step = std::move(steps.front());
      steps.pop_front();
      step(*state.weapons);
      return true;
    };
    term.key(forms::key::alt('w'));
    app.pump();
    term.whenIdle = nullptr;
    ASSERT_TRUE(steps.empty()) << "the window closed before every step ran";
    ASSERT_EQ(state.weapons, nullptr) << "the window is still open";
  }

  void click(const forms::Control& control, int col = 0) {
    const forms::Rect r = control.screenRect();
    term.click(r.row, r.col + col);
  }
  void clickRow(forms::ListBox& list, int row) {
    list.setTopIndex(row);
    const forms::Rect r = list.screenRect();
    term.click(r.row + 1 + row - list.topIndex(), r.col + 1);
  }
  void closeFromFileMenu() {
    term.key(forms::key::alt('f'));
    term.type("c");
  }

  int carriedWeapon() const {
    const int slot = state.tables.units[1].weapon(1);
    EXPECT_TRUE(data::WeaponTable::isSlot(slot)) << "unit 1 of the sample carries a weapon";
    return slot;
  }

  testing_support::TempDir dir;
  forms::ScriptedTerminal term;
  forms::ToneRecorder tones;
  forms::Application app{term, tones};
  RunState state{app};
  units::Units* u = nullptr;
};

TEST_F(FromUnits, ARenamedWeaponShowsInTheUnitEditorsListAndLabels) {
  const int slot = carriedWeapon();
  const std::string oldName = state.tables.weapons[slot].Name.text();
  ASSERT_EQ(u->HelpLabel[5]->caption(), oldName);
  inWeapons({
      [&](weapons::Weapons& w) {
        EXPECT_EQ(app.activeForm(), &w);
        clickRow(*w.ListWeapons, slot - 1);
      },
      [&](weapons::Weapons& w) {
        ASSERT_EQ(w.Text[0]->text(), std::to_string(slot));
        click(*w.Text[1], 15);
        for (int n = 0; n < 15; ++n) term.key(forms::key::Backspace);
        term.type("Renamed Gun");
      },
      [&](weapons::Weapons& w) {
        EXPECT_EQ(u->HelpLabel[5]->caption(), oldName) << "refreshed only on closing";
        EXPECT_EQ(u->ChangesLabel->caption(), "1") << "marked at the moment of the change";
        click(*w.Buttons, 2);
      },
  });
  const std::string renamed = data::padTo15("Renamed Gun");
  EXPECT_EQ(state.tables.weapons[slot].Name.text(), renamed);
  EXPECT_EQ(u->ListWeapons->item(slot - 1), renamed + "     #" + std::to_string(slot));
  EXPECT_EQ(u->HelpLabel[5]->caption(), renamed);
  EXPECT_EQ(u->Text[34]->text(), std::to_string(slot));
  EXPECT_EQ(u->ChangesLabel->caption(), "1");
}

TEST_F(FromUnits, TheButtonLeavesAnUnchangedWeaponSideAloneTheFileMenuAlwaysRefreshes) {
  const int slot = carriedWeapon();
  const std::string before = u->ListWeapons->item(slot - 1);
  const std::string labelBefore = u->HelpLabel[5]->caption();
  // A name changed behind the window's back shows in the unit editor only after a refresh.
  auto renameBehindTheWindow = [&](weapons::Weapons&) {
    state.tables.weapons[slot].Name = "Quiet Change";
  };

  inWeapons({renameBehindTheWindow,
             [&](weapons::Weapons& w) {
               clickRow(*w.ListWeapons, 5);  // browsing is no change
             },
             [&](weapons::Weapons& w) {
               EXPECT_EQ(w.ChangeOccured->caption(), "NO");
               click(*w.Buttons, 2);
             }});
  EXPECT_EQ(u->ListWeapons->item(slot - 1), before);
  EXPECT_EQ(u->HelpLabel[5]->caption(), labelBefore);
  EXPECT_EQ(u->ChangesLabel->caption(), "0") << "browsing the first time marks nothing";

  inWeapons({[&](weapons::Weapons&) { closeFromFileMenu(); }});
  EXPECT_EQ(u->ListWeapons->item(slot - 1),
            data::padTo15("Quiet Change") + "     #" + std::to_string(slot));
  EXPECT_EQ(u->HelpLabel[5]->caption(), data::padTo15("Quiet Change"));
  EXPECT_EQ(u->ChangesLabel->caption(), "0");
}

}  // namespace
}  // namespace weapons_test
