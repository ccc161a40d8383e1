// The formation editor opened from the real unit editor by its "&Formations" button.

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "data/codes.h"
#include "data/rows.h"
#include "data/text.h"
#include "formations/groups.h"
#include "forms/application.h"
#include "forms/term/scripted_terminal.h"
#include "forms/term/tones.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "support/unit_editor_driver.h"
#include "units/units.h"

namespace formations_test {
namespace {

// Each test ends its steps by closing the formation editor itself, then looks at what the unit
// editor was left with.
class FromUnits : public ::testing::Test, protected testing_support::UnitEditorDriver {
 protected:
  // Input queued in one step shows its effect only in the next, so a test that acts and then
  // checks needs two steps.
  void inGroups(std::deque<std::function<void(formations::Groups&)>> steps) {
    inModal<formations::Groups>('f', std::move(steps));
  }
};

TEST_F(FromUnits, TheUnitListShowsUnitNamesAsEditedBeforeOpening) {
  session.tables.formations[1].member(1) = 1;
  // The click lands behind the last of the 15 characters, so fifteen Backspaces empty the box,
  // filler blanks included.
  queueClick(*u->Text[units::kNameBox], 15);
  for (int n = 0; n < 15; ++n) term.key(forms::key::Backspace);
  term.type("Neuer Name");
  app.pump();
  ASSERT_EQ(session.tables.units[1].Name.text(), data::padTo15("Neuer Name"));
  session.changes.markSaved();  // only the formation editor's hand-over is looked at

  inGroups({[&](formations::Groups& w) {
    EXPECT_EQ(app.activeForm(), &w);
    EXPECT_EQ(w.ListUnits->item(0),
              data::padTo15("Neuer Name") + " " +
                  data::nationalityAbbreviation(session.tables.units[1].Nationality) + " #1");
    // Label 16 + n belongs to member place n. On opening it shows the bare name, without the
    // padding and nationality of the list row.
    EXPECT_EQ(w.HelpLabel[17]->caption(), "Neuer Name");
    EXPECT_EQ(w.ListUnits->selected(), 0);
    queueClick(*w.Command1, 2);
  }});
  EXPECT_EQ(u->ChangesLabel->caption(), "0");
}

TEST_F(FromUnits, BrowsingAndClosingLeavesTheUnitEditorClean) {
  ASSERT_EQ(u->ChangesLabel->caption(), "0");
  inGroups({
      [&](formations::Groups& w) { queueClickRow(*w.ListGroups, 30); },
      [&](formations::Groups& w) {
        EXPECT_EQ(w.Text[0]->text(), "31");
        term.key(forms::key::alt('f'));
        term.type("c");
      },
  });
  EXPECT_EQ(u->ChangesLabel->caption(), "0");
}

// An edit by the Delete key (no key press) is handed over like a typed one.
TEST_F(FromUnits, AnEditHandsTheFlagToTheUnitEditorOnClosing) {
  // Two digits, so that deleting the first leaves a 5 that differs from both the old value and an
  // emptied box's 0.
  session.tables.formations[1].member(1) = 45;
  inGroups({
      [&](formations::Groups& w) {
        queueClick(*w.Text[2], 0);
        term.key(forms::key::Home);
        term.key(forms::key::Delete);
      },
      [&](formations::Groups& w) {
        EXPECT_EQ(session.tables.formations[1].member(1), 5);
        EXPECT_EQ(w.ChangesLabel->caption(), "1");
        EXPECT_EQ(u->ChangesLabel->caption(), "0") << "handed over only at closing";
        queueClick(*w.Command1, 2);
      },
  });
  EXPECT_EQ(u->ChangesLabel->caption(), "1");
}

}  // namespace
}  // namespace formations_test
