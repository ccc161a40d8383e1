/*
 * Takes a loaded unit editor back to the open dialog and checks what is remembered, saved and
 * loaded again on the way. The fixture makes one complete run through start screen and dialog, so
 * each test begins with OBPZ open. The tests queue the steps that answer the prompt or the dialog
 * before they send the key that starts the reload. A reload makes a new start screen and, after
 * OK, a new editor, so state.first and unitEditor() are asked for again afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/layout.h"
#include "data/text.h"
#include "forms/file_system.h"
#include "shell/first.h"
#include "shell/open_box.h"
#include "shell/quit.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/shell_fixture.h"
#include "support/working_directory.h"
#include "units/units.h"
#include "units/units_keep.h"

namespace {

using forms::key::alt;
using testing_support::ShellTest;
namespace fs = std::filesystem;

// A run that opened OBPZ from a subdirectory of the working directory.
class ReloadTest : public ShellTest {
 protected:
  void SetUp() override {
    sub = dir / "sets" / "first";
    testing_support::writeSampleSet(sub);
    workingDirectory.enter(dir.path());
    then([this] {
      ASSERT_NE(box(), nullptr);
      // The directory comes first: index 3 stands for OBPZ only in the listing of sub.
      box()->Dir1->setPath(sub.string());
      box()->File1->setSelected(3);  // OBPZ
      terminal.key(alt('o'));
    });
    first = &app.create<shell::First>(app, state);
    first->setCaption("the old start screen");
    app.show(*first);
    app.pump();
    ASSERT_NE(unitEditor(), nullptr);
    units = unitEditor();
  }
  testing_support::WorkingDirectory workingDirectory;
  fs::path sub;
  shell::First* first = nullptr;
  units::Units* units = nullptr;
};

TEST_F(ReloadTest, TheDialogComesBackOnTheLastDirectoryAndCancelKeepsTheFile) {
  EXPECT_EQ(state.LastDirectory, forms::textFromPath(sub));
  // Set by the step itself, so a dialog that never appears fails the test.
  bool checked = false;
  then([&] {
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->File1->directory(), forms::textFromPath(sub));
    EXPECT_EQ(box()->Pathlabel->caption(), forms::shownPath(sub / "OBBR"));
    // A new start screen, not the old one shown again (the new one may well take the old
    // one's address, so the mark tells).
    EXPECT_NE(state.first->caption(), "the old start screen");
    EXPECT_FALSE(state.first->Label2->visible());
    checked = true;
    terminal.key(alt('c'));
  });
  // Colours other than the start screen's own. Without this, the cyan left from the first start
  // would satisfy the check below.
  app.setMenuColours(forms::Black, forms::LightGrey);
  terminal.key(alt('l'));  // the editor's Load button
  app.pump();
  EXPECT_TRUE(checked);
  EXPECT_FALSE(app.isShowing(*units));
  ASSERT_NE(state.first, nullptr);
  EXPECT_TRUE(app.isShowing(*state.first));
  EXPECT_EQ(app.menuBackground(), forms::Cyan);  // set again by the new start screen
  EXPECT_EQ(terminal.sizeRequests, 1);           // the screen was switched once, at the start
  EXPECT_EQ(session.ObDirectory, forms::textFromPath(sub) + "/");
  EXPECT_EQ(session.ObFileName, "OBPZ");

  // Quitting from here asks nothing.
  const std::size_t seen = screens.size();
  terminal.key(alt('i'));
  terminal.key('x');
  app.pump();
  EXPECT_EQ(screens.size(), seen);
  EXPECT_EQ(shell::lastLine(state), "Bye!");
}

TEST_F(ReloadTest, TheReloadPromptSavesOrNotThenReturnsToTheDialog) {
  // No has to come first. After a Yes the file holds 201, and a later No would find that cost
  // still there and fail the comparison below.
  for (int answer : {alt('n'), alt('y')}) {
    SCOPED_TRACE(answer);
    session.tables.units[2].Cost = answer == alt('y') ? 201 : 202;
    session.changes.markChanged();
    screens.clear();
    then({answer});
    then([&] {
      // A step given as a function adds no screen by itself, unlike the key answer before it, so
      // the dialog's screen is added here to make the two expected below.
      screens.push_back(terminal.screenText());
      ASSERT_NE(box(), nullptr);
      box()->File1->setSelected(3);
      terminal.key(forms::key::Enter);
    });
    terminal.key(alt('l'));
    app.pump();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_NE(screens[0].find("UNLOADING FILE!"), std::string::npos);
    EXPECT_NE(screens[1].find("OPEN ORDER OF BATTLE"), std::string::npos);
    ASSERT_NE(unitEditor(), nullptr);
    EXPECT_TRUE(app.isShowing(*unitEditor()));
    EXPECT_EQ(unitEditor()->ChangesLabel->caption(), "0");
    // What the new editor loaded tells whether the prompt saved.
    const int cost = testing_support::readBytes(sub / "OBPZ")[data::offset::cost(2)];
    EXPECT_EQ(session.tables.units[2].Cost, cost);
    EXPECT_EQ(cost == 201, answer == alt('y'));
    EXPECT_NE(cost, 202);
  }
}

TEST_F(ReloadTest, PasteUnitOnTheNewEditorFollowsTheCopiedCost) {
  for (auto [copied, enabled] : {std::pair{"0", false}, {"17", true}, {"x", false}}) {
    SCOPED_TRACE(copied);
    // The clipboard lies in state.keeps, not in the editor, so it outlasts the reload, and the new
    // editor has to set its Paste item from it: 17 enables it, while 0 and x do not.
    state.keeps.of<units::Keep>().clipboard.texts[1] = data::padTo15(copied);
    // Without unsaved changes no prompt comes up, so the single queued step meets the dialog.
    session.changes.markSaved();
    then([&] {
      ASSERT_NE(box(), nullptr);
      box()->File1->setSelected(3);
      terminal.key(forms::key::Enter);
    });
    terminal.key(alt('i'));  // File menu of the editor
    terminal.key('o');       // Open
    app.pump();
    ASSERT_NE(unitEditor(), nullptr);
    EXPECT_EQ(unitEditor()->zPasteSlot->enabled(), enabled);
  }
}

}  // namespace
