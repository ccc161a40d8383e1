#include <gtest/gtest.h>

#include <sstream>

#include "forms/file_system.h"
#include "support/golden_screen.h"
#include "units_window.h"

namespace units_test {
namespace {

using UnitsScreenTest = UnitWindow;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The whole screen right after loading the sample OBPZ, so that a slipped position, caption or
// tab order shows. The help line names the temporary directory and is checked on its own.
TEST_F(UnitsScreenTest, TheScreenAfterLoading) {
  open();
  std::vector<std::string> screen = lines(term.screenText());
  ASSERT_EQ(screen.size(), 50u);

  const std::string help = "Editing: " + forms::shownPath(dir / "OBPZ");
  const std::size_t left = (80 - help.size()) / 2;
  EXPECT_EQ(screen[1], std::string(left, ' ') + help);  // centred; trailing blanks are not kept
  screen[1] = "<help line>";

  std::string actual;
  for (const auto& line : screen) actual += line + "\n";
  testing_support::expectScreen(actual, "units/expected/units_loaded.txt");

  // Colours the text does not show.
  const forms::Grid& grid = term.lastGrid();
  const forms::Rect cost = u->Text[1]->screenRect();
  EXPECT_EQ(grid.at(cost.row, cost.col).fg, forms::White);
  const forms::Rect heading = u->HelpLabel[201]->screenRect();
  EXPECT_EQ(grid.at(heading.row, heading.col).fg, forms::DarkGrey);
  EXPECT_EQ(grid.at(49, 0).bg, forms::Cyan);
  EXPECT_EQ(grid.at(30, 20).bg, forms::LightGrey);
}

TEST_F(UnitsScreenTest, TabWalksTheControlsInTheirOrder) {
  open();
  std::vector<const forms::Control*> order = {u->ListUnits};
  for (int i : {0, 3, 2, 4, 5, 6, 9, 7, 1}) order.push_back(u->Text[i]);
  for (int k : {3, 0, 1, 2}) order.push_back(u->ListCombo[k]);
  for (int i = 10; i <= 23; ++i) order.push_back(u->Text[i]);
  for (int i : {34, 35, 36, 37, 24, 26, 28, 30, 25, 27, 29, 31, 32, 33, 8})
    order.push_back(u->Text[i]);
  order.push_back(u->ListWeapons);
  for (auto* b : u->Buttons) order.push_back(b);
  order.push_back(u->ListUnits);  // and round again

  ASSERT_EQ(app.focused(), order[0]);
  for (std::size_t n = 1; n < order.size(); ++n) {
    key(forms::key::Tab);
    ASSERT_EQ(app.focused(), order[n])
        << "step " << n << ": " << app.focused()->name() << app.focused()->index();
  }
}

TEST_F(UnitsScreenTest, EnteringABoxByTabPutsTheCaretBehindItsText) {
  open();
  focusBox(7);
  key(forms::key::Tab);
  ASSERT_EQ(app.focused(), u->Text[1]);
  const std::string cost = text(1);
  ASSERT_EQ(cost.size(), 2u);
  key(forms::key::Backspace);  // behind the text, nothing selected: one digit goes
  EXPECT_EQ(text(1), cost.substr(0, 1));
}

}  // namespace
}  // namespace units_test
