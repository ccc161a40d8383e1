// Find, Find Next and the cross-references of the three editors, from the real unit editor
// over the sample set, as a user drives them. None of it may change a record, the flags or
// the history.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "app/find.h"
#include "app/reference_list.h"
#include "app/undo.h"
#include "data/tables.h"
#include "formations/groups.h"
#include "support/unit_editor_driver.h"
#include "weapons/weapons.h"

namespace units_test {
namespace {

using forms::key::Enter;
using testing_support::kBeepRefused;

class FindInEditors : public ::testing::Test, protected testing_support::UnitEditorDriver {
 protected:
  FindInEditors() {
    // Names the sample does not have, for finds with a known answer.
    session.tables.units[30].Name = "Qx Tiger";
    session.tables.units[200].Name = "qX   TIGER B";
    session.tables.weapons[12].Name = "Qx Gun";
    session.tables.weapons[140].Name = "QX GUN 2";
    session.tables.formations[20].Name = "Qx Kampfgruppe";
    settle();
  }

  // The tables as the test set them up are where the history starts, and what is compared.
  void settle() {
    session.history.reset(session.tables);
    before = session.tables;
  }

  // Steps run one each time a loop waits for input (a box, a list, a modal editor).
  void whenWaiting(std::deque<std::function<void()>> steps) {
    pending = std::move(steps);
    term.whenIdle = [this] {
      if (pending.empty()) return false;
      auto step = std::move(pending.front());
      pending.pop_front();
      step();
      return true;
    };
  }
  void run(int key) {
    term.key(key);
    app.pump();
    term.whenIdle = nullptr;
    EXPECT_TRUE(pending.empty()) << "a step was left over";
  }
  void typeIntoBox(const std::string& text) {
    for (int i = 0; i < 20; ++i) term.key(forms::key::Backspace);
    term.type(text);
    term.key(Enter);
  }
  // Nothing changed: the records, the flag, and there is no step to undo.
  void expectBrowsingOnly() {
    EXPECT_TRUE(session.tables == before) << "a record changed";
    EXPECT_FALSE(session.changes.hasUnsavedChanges());
    EXPECT_EQ(u->ChangesLabel->caption(), "0");
    EXPECT_FALSE(app::undoStep(session, app::Editor::Units)) << "a step to undo";
  }
  std::string screenNow() const { return term.screenText(); }
  formations::Groups* groups() const { return onTop<formations::Groups>(); }
  weapons::Weapons* weaponEditor() const { return onTop<weapons::Weapons>(); }

  std::deque<std::function<void()>> pending;
  data::Tables before;
};

TEST_F(FindInEditors, FindAndFindNextInTheUnitEditorShowTheNextUnitWhoseNameHoldsTheText) {
  whenWaiting({[&] { typeIntoBox("qx tiger"); }});
  run(app::kFindKey);
  EXPECT_EQ(u->selectedSlot(), 30);
  EXPECT_EQ(u->Text[0]->text(), "30");
  run(app::kFindNextKey);
  EXPECT_EQ(u->selectedSlot(), 200) << "runs of blanks and case do not matter";
  run(app::kFindNextKey);
  EXPECT_EQ(u->selectedSlot(), 30) << "wraps past the end";
  // The menu by its letters finds as the key does.
  whenWaiting({[&] { typeIntoBox("tiger b"); }});
  term.key(forms::key::alt('e'));
  run('i');
  EXPECT_EQ(u->selectedSlot(), 200);
  EXPECT_TRUE(heard().empty());
  expectBrowsingOnly();
}

TEST_F(FindInEditors, NothingFoundBeepsSaysSoAndKeepsTheSelection) {
  u->ListUnits->setSelected(4);
  std::string shown;
  whenWaiting({[&] { typeIntoBox("Zyzzyva"); },
               [&] {
                 shown = screenNow();
                 term.key(Enter);
               }});
  run(app::kFindKey);
  EXPECT_NE(shown.find("No unit name holds \"Zyzzyva\"."), std::string::npos) << shown;
  EXPECT_EQ(heard(), std::vector<int>{kBeepRefused});
  EXPECT_EQ(u->selectedSlot(), 5);
  expectBrowsingOnly();
}

TEST_F(FindInEditors, FindEndsTheFocusedBoxsEditFirst) {
  // An emptied Men box is refilled, as leaving it would, before the find moves on.
  replaceText(*u->Text[2], "");
  ASSERT_EQ(u->Text[2]->text(), "");
  whenWaiting({[&] { typeIntoBox("qx tiger"); }});
  run(app::kFindKey);
  EXPECT_EQ(session.tables.units[1].Men, before.units[1].Men);
  EXPECT_EQ(u->selectedSlot(), 30);
  EXPECT_NE(u->Text[2]->text(), "") << "the box shows unit 30's men";
}

TEST_F(FindInEditors, UsedByFromAUnitsWeaponBoxListsItsCarriersAndShowsThePickedUnit) {
  session.tables.units[30].weapon(2) = 12;  // unit 30 carries weapon 12 in its second place
  session.tables.units[7].weapon(4) = 12;
  // Showing a unit may store it back changed (a name's leading blanks dropped, HEAT raised):
  // the sample's unit 7 has such a name. Both are shown once before, so that what is compared
  // is what finding adds.
  u->ListUnits->setSelected(6);
  u->ListUnits->setSelected(29);
  settle();
  focusBox(*u->Text[35]);  // weapon place 2
  std::string list;
  whenWaiting({[&] {
    list = screenNow();
    term.key(Enter);  // the first row: unit 7
  }});
  run(app::kUsedByKey);
  EXPECT_NE(list.find("USED BY"), std::string::npos) << list;
  EXPECT_NE(list.find("#7   "), std::string::npos) << list;
  EXPECT_NE(list.find("#30  Qx Tiger"), std::string::npos) << list;
  EXPECT_EQ(u->selectedSlot(), 7);
  expectBrowsingOnly();
}

TEST_F(FindInEditors, UsedByOfAnEmptyWeaponPlaceBeeps) {
  session.tables.units[1].weapon(1) = 0;
  settle();
  run(app::kUsedByKey);  // no weapon box has the focus: the first weapon
  EXPECT_EQ(heard(), std::vector<int>{kBeepRefused});
  expectBrowsingOnly();
}

TEST_F(FindInEditors, InFormationsOpensTheFormationAndShowMemberComesBackToItsUnit) {
  session.tables.formations[20].member(1) = 45;
  session.tables.formations[20].member(3) = 1;
  session.tables.formations[20].member(5) = 30;
  settle();
  std::string list;
  int shownFormation = 0;
  whenWaiting({
      [&] {
        list = screenNow();
        // Unit 1 is in the sample's formations too: pick the row of formation 20.
        auto* refs = dynamic_cast<app::ReferenceList*>(app.activeForm());
        ASSERT_NE(refs, nullptr);
        for (int r = 0; r < refs->ListRows->count(); ++r)
          if (refs->ListRows->item(r).rfind("#20 ", 0) == 0) refs->ListRows->setSelected(r);
        term.key(Enter);
      },
      [&] {
        ASSERT_NE(groups(), nullptr);
        shownFormation = groups()->selectedSlot();
        // The unit list starts on that formation's first member.
        EXPECT_EQ(groups()->ListUnits->selected(), 45 - 1);
        // Member 5 (unit 30): its box takes the focus, then Show Member.
        queueClick(*groups()->Text[6]);
        term.key(forms::key::alt('e'));
        term.type("m");
      },
  });
  term.key(forms::key::alt('e'));
  run('f');
  EXPECT_NE(list.find("Member 3"), std::string::npos) << list;
  EXPECT_EQ(shownFormation, 20);
  EXPECT_EQ(groups(), nullptr) << "Show Member closed the formation editor";
  EXPECT_EQ(u->selectedSlot(), 30);
  expectBrowsingOnly();
}

TEST_F(FindInEditors, ShowMemberOfAnEmptyPlaceBeepsAndStays) {
  session.tables.formations[1].member(1) = 0;
  settle();
  whenWaiting({[&] {
                 ASSERT_NE(groups(), nullptr);
                 tones.clear();
                 term.key(forms::key::alt('e'));
                 term.type("m");
               },
               [&] {
                 EXPECT_NE(groups(), nullptr) << "the window stays";
                 EXPECT_EQ(heard(), std::vector<int>{kBeepRefused});
                 term.key(forms::key::alt('c'));
               }});
  run(forms::key::alt('f'));
  expectBrowsingOnly();
}

TEST_F(FindInEditors, TheWeaponEditorFindsWithoutMarkingAndUsedByShowsTheUnit) {
  session.tables.units[30].weapon(3) = 140;
  settle();
  std::string changeOccured;
  whenWaiting({
      [&] {
        // A box entered first: showing another weapon then stores, which a find must not
        // count as a change.
        queueClick(*weaponEditor()->Text[2]);
        term.key(app::kFindKey);
      },
      [&] { typeIntoBox("qx gun"); },
      [&] {
        EXPECT_EQ(weaponEditor()->selectedSlot(), 12);
        term.key(app::kFindNextKey);
      },
      [&] {
        EXPECT_EQ(weaponEditor()->selectedSlot(), 140);
        changeOccured = weaponEditor()->ChangeOccured->caption();
        term.key(app::kUsedByKey);
      },
      [&] { term.key(Enter); },  // the one row: unit 30
  });
  run(forms::key::alt('w'));
  EXPECT_EQ(changeOccured, "NO");
  EXPECT_EQ(weaponEditor(), nullptr) << "Used By closed the weapon editor";
  EXPECT_EQ(u->selectedSlot(), 30);
  expectBrowsingOnly();
}

TEST_F(FindInEditors, TheFormationEditorFinds) {
  int found = 0;
  whenWaiting({[&] { term.key(app::kFindKey); }, [&] { typeIntoBox("KAMPFGRUPPE"); },
               [&] {
                 found = groups()->selectedSlot();
                 EXPECT_EQ(groups()->ChangesLabel->caption(), "0");
                 term.key(forms::key::alt('c'));
               }});
  run(forms::key::alt('f'));
  EXPECT_EQ(found, 20);
  expectBrowsingOnly();
}

}  // namespace
}  // namespace units_test
