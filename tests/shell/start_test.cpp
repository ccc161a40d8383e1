/*
 * Follows the start screen through Cancel in the open dialog, a second opening from the menu, the
 * exit and the about box. Both tests queue a Cancel before start(), because the dialog comes up
 * during that call and takes its answer from the queue.
 */
#include <gtest/gtest.h>

#include "shell/about.h"
#include "shell/first.h"
#include "shell/quit.h"
#include "support/shell_fixture.h"

namespace {

using forms::key::alt;
using testing_support::ShellTest;

using StartTest = ShellTest;

TEST_F(StartTest, CancelLeavesTheStartScreenAndExitSaysByeWithoutAsking) {
  then({alt('c')});  // Cancel in the open dialog
  shell::First& first = start();
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_NE(screens[0].find("OPEN ORDER OF BATTLE"), std::string::npos);
  EXPECT_TRUE(terminal.screenSizeRequested());
  EXPECT_TRUE(state.ScreenModeSet);
  EXPECT_EQ(app.menuBackground(), forms::Cyan);
  EXPECT_EQ(app.menuText(), forms::Black);

  EXPECT_TRUE(app.isShowing(first));
  EXPECT_FALSE(first.Label2->visible());
  EXPECT_FALSE(onScreen("OPEN ORDER OF BATTLE"));
  EXPECT_FALSE(onScreen("Please wait"));
  // The find result is a column, so this checks the position of the title line as well as its
  // text.
  EXPECT_EQ(terminal.rowText(49).find("Brannock's Tarvon Order of Battle Editor (VARNEK.EXE)"),
            13u);
  EXPECT_EQ(first.Label1->background(), forms::Cyan);

  // The Editor item opens the dialog again.
  then({alt('c')});
  terminal.key(alt('i'));
  terminal.key('e');
  app.pump();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[1].find("OPEN ORDER OF BATTLE"), std::string::npos);

  terminal.key(alt('i'));
  terminal.key('x');
  app.pump();
  EXPECT_EQ(screens.size(), 2u);  // no prompt
  EXPECT_TRUE(app.quitting());
  EXPECT_EQ(shell::lastLine(state), "Bye!");
  EXPECT_FALSE(app.isShowing(first));
}

TEST_F(StartTest, AboutFromTheStartScreen) {
  then({alt('c')});
  start();
  terminal.key(alt('i'));
  terminal.key('b');
  app.pump();
  ASSERT_NE(state.about, nullptr);
  EXPECT_TRUE(app.isShowing(*state.about));
  EXPECT_TRUE(onScreen("VARNEK.EXE vs 1.1F"));
}

}  // namespace
