/*
 * Opens the About box, asks for it again while it is up, closes it from the keyboard and opens it
 * once more, following state.about from set to null and back.
 */
#include "shell/about.h"

#include <gtest/gtest.h>

#include "support/shell_fixture.h"

namespace {

using testing_support::ShellTest;

class AboutTest : public ShellTest {};

TEST_F(AboutTest, ShowsNameVersionAndNoticeAndClosesWithItsButton) {
  shell::ShowAbout(state);
  ASSERT_NE(state.about, nullptr);
  shell::About& about = *state.about;
  app.pump();
  EXPECT_TRUE(app.isShowing(about));
  EXPECT_EQ(about.caption(), "About VARNEK.EXE");
  EXPECT_TRUE(onScreen("VARNEK.EXE vs 1.1F"));
  EXPECT_TRUE(onScreen("Keep a copy of the original"));
  EXPECT_EQ(about.bounds(), (forms::Rect{9, 8, 33, 64}));
  EXPECT_EQ(about.Label1->border(), forms::Border::Double);

  // Not modal: showing it again while it is open gives the same window.
  shell::ShowAbout(state);
  EXPECT_EQ(state.about, &about);

  terminal.key(forms::key::alt('c'));
  app.pump();
  EXPECT_FALSE(onScreen("VARNEK.EXE vs 1.1F"));
  EXPECT_EQ(state.about, nullptr);  // the closed box is gone

  // The reference about is not used from here on, since its box went with the close; the pointer
  // is read afresh.
  shell::ShowAbout(state);
  ASSERT_NE(state.about, nullptr);
  EXPECT_TRUE(app.isShowing(*state.about));
}

}  // namespace
