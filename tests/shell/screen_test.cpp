// The shell's windows as the user sees them, compared as text with checked-in screens, so that
// a slipped position, caption or border shows; and the dialog's tab order and colours.

#include <gtest/gtest.h>

#include "forms/cp437.h"
#include "shell/about.h"
#include "shell/first.h"
#include "shell/open_box.h"
#include "support/golden_screen.h"
#include "support/sample_files.h"
#include "support/shell_fixture.h"

namespace {

using forms::key::alt;
using testing_support::expectScreen;

// The grid as text, trailing blanks dropped; cells inside `masks` read "~" (what they show
// depends on where the test's temporary directory lies).
std::string gridText(const forms::Grid& grid, const std::vector<forms::Rect>& masks) {
  std::string text;
  for (int row = 0; row < forms::kScreenRows; ++row) {
    std::string bytes;
    for (int col = 0; col < forms::kScreenCols; ++col) {
      bool masked = false;
      for (const forms::Rect& m : masks) masked = masked || m.contains(row, col);
      bytes += masked ? '~' : static_cast<char>(grid.at(row, col).glyph);
    }
    bytes.resize(bytes.find_last_not_of(' ') + 1);
    text += forms::cp437ToUtf8(bytes) + "\n";
  }
  return text;
}

// A bordered control's inside.
forms::Rect inside(const forms::Control& c) {
  const forms::Rect r = c.screenRect();
  return {r.row + 1, r.col + 1, r.height - 2, r.width - 2};
}

using ShellScreenTest = testing_support::OpenDialogTest;

TEST_F(ShellScreenTest, TheOpenDialogOverTheStartScreen) {
  bool seen = false;
  then([&] {
    shell::OpenBox* b = box();
    ASSERT_NE(b, nullptr);
    const forms::Grid grid = terminal.lastGrid();
#ifdef _WIN32
    // The drive list starts on the working directory's drive letter, not on "/".
    const char* expected = "shell/expected/open_box_windows.txt";
#else
    const char* expected = "shell/expected/open_box.txt";
#endif
    expectScreen(gridText(grid, {inside(*b->Dir1), inside(*b->Pathlabel)}), expected);
    // Light grey with black text, the selected file aside; the menu bar and title line cyan.
    const std::vector<const forms::Control*> controls = {
        b->Label1,      b->Label2,   b->Label3,   b->Label4, b->Pathlabel,
        b->Description, b->Command1, b->Command2, b->Dir1,   b->Drive1};
    for (const forms::Control* c : controls) {
      const forms::Rect r = c->screenRect();
      EXPECT_EQ(grid.at(r.row, r.col).bg, forms::LightGrey) << c->name();
      EXPECT_EQ(grid.at(r.row, r.col).fg, forms::Black) << c->name();
    }
    EXPECT_EQ(grid.at(0, 1).bg, forms::Cyan);
    EXPECT_EQ(grid.at(0, 1).fg, forms::Black);
    EXPECT_EQ(grid.at(49, 0).bg, forms::Cyan);
    seen = true;
    terminal.key(alt('c'));
  });
  start();
  EXPECT_TRUE(seen);
}

TEST_F(ShellScreenTest, TabWalksTheDialogFromTheFilesToCancel) {
  then([&] {
    shell::OpenBox* b = box();
    ASSERT_NE(b, nullptr);
    const std::vector<const forms::Control*> order = {b->File1,    b->Dir1,     b->Drive1,
                                                      b->Command1, b->Command2, b->File1};
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(app.focused(), order[i]) << "tab " << i;
      b->handleKey(forms::key::Tab);
    }
    terminal.key(alt('c'));
  });
  start();
  EXPECT_TRUE(steps.empty());
}

TEST_F(ShellScreenTest, TheAboutBox) {
  shell::ShowAbout(state);
  app.pump();
  expectScreen(gridText(terminal.lastGrid(), {}), "shell/expected/about.txt");
}

}  // namespace
