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
#include "units/units.h"

namespace formations_test {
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

  // Opens the formation editor with Alt+F and runs the steps inside its modal loop, one each
  // time the loop has handled the input the step before pushed. The last step closes it.
  void inGroups(std::deque<std::function<void(formations::Groups&)>> steps) {
    term.whenIdle = [this, &steps] {
      if (steps.empty() || state.groups == nullptr) return false;
      auto step = std::move(steps.front());
      steps.pop_front();
      step(*state.groups);
      return true;
    };
    term.key(forms::key::alt('f'));
    app.pump();
    term.whenIdle = nullptr;
    ASSERT_TRUE(steps.empty()) << "the window closed before every step ran";
    ASSERT_EQ(state.groups, nullptr) << "the window is still open";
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

  testing_support::TempDir dir;
  forms::ScriptedTerminal term;
  forms::ToneRecorder tones;
  forms::Application app{term, tones};
  RunState state{app};
  units::Units* u = nullptr;
};

TEST_F(FromUnits, TheUnitListShowsUnitNamesAsEditedBeforeOpening) {
  state.tables.formations[1].member(1) = 1;
  click(*u->Text[units::kNameBox], 15);
  for (int n = 0; n < 15; ++n) term.key(forms::key::Backspace);
  term.type("Neuer Name");
  app.pump();
  ASSERT_EQ(state.tables.units[1].Name.text(), data::padTo15("Neuer Name"));
  u->ChangesLabel->setCaption("0");  // only the formation editor's hand-over is looked at

  inGroups({[&](formations::Groups& w) {
    EXPECT_EQ(app.activeForm(), &w);
    EXPECT_EQ(w.ListUnits->item(0),
              data::padTo15("Neuer Name") + " " +
                  data::nationalityAbbreviation(state.tables.units[1].Nationality) + " #1");
    EXPECT_EQ(w.HelpLabel[17]->caption(), "Neuer Name");
    EXPECT_EQ(w.ListUnits->selected(), 0);
    click(*w.Command1, 2);
  }});
  EXPECT_EQ(u->ChangesLabel->caption(), "0");
}

TEST_F(FromUnits, BrowsingAndClosingLeavesTheUnitEditorClean) {
  ASSERT_EQ(u->ChangesLabel->caption(), "0");
  inGroups({
      [&](formations::Groups& w) { clickRow(*w.ListGroups, 30); },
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
  state.tables.formations[1].member(1) = 45;
  inGroups({
      [&](formations::Groups& w) {
        click(*w.Text[2], 0);
        term.key(forms::key::Home);
        term.key(forms::key::Delete);
      },
      [&](formations::Groups& w) {
        EXPECT_EQ(state.tables.formations[1].member(1), 5);
        EXPECT_EQ(w.ChangesLabel->caption(), "1");
        EXPECT_EQ(u->ChangesLabel->caption(), "0") << "handed over only at closing";
        click(*w.Command1, 2);
      },
  });
  EXPECT_EQ(u->ChangesLabel->caption(), "1");
}

}  // namespace
}  // namespace formations_test
