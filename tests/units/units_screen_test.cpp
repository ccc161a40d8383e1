#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "units_window.h"

namespace units_test {
namespace {

using ScreenTest = UnitWindow;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The whole screen right after loading the sample OBPZ, so that a slipped position, caption or
// tab order shows. The help line names the temporary directory and is checked on its own.
TEST_F(ScreenTest, TheScreenAfterLoading) {
  open();
  std::vector<std::string> screen = lines(term.screenText());
  ASSERT_EQ(screen.size(), 50u);

  const std::string help = "Editing: " + dir.path().string() + "/OBPZ";
  const std::size_t left = (80 - help.size()) / 2;
  EXPECT_EQ(screen[1], std::string(left, ' ') + help);  // centred; trailing blanks are not kept
  screen[1] = "<help line>";

  const std::string path =
      std::string(VARNEK_SOURCE_DIR) + "/tests/units/expected/units_loaded.txt";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream expected;
  expected << in.rdbuf();
  std::string actual;
  for (const auto& line : screen) actual += line + "\n";
  if (actual != expected.str()) std::ofstream("units_loaded.actual.txt") << actual;
  EXPECT_EQ(actual, expected.str()) << "actual screen written to units_loaded.actual.txt";

  // Colours the text does not show.
  const forms::Grid& grid = term.lastGrid();
  const forms::Rect cost = u->Text[1]->screenRect();
  EXPECT_EQ(grid.at(cost.row, cost.col).fg, forms::White);
  const forms::Rect heading = u->HelpLabel[201]->screenRect();
  EXPECT_EQ(grid.at(heading.row, heading.col).fg, forms::DarkGrey);
  EXPECT_EQ(grid.at(49, 0).bg, forms::Cyan);
  EXPECT_EQ(grid.at(30, 20).bg, forms::LightGrey);
}

}  // namespace
}  // namespace units_test
