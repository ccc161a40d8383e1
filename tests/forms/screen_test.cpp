// A small window built from a layout table, drawn and compared with the expected screen.

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "app_fixture.h"
#include "support/golden_screen.h"

namespace forms::testing {
namespace {

using K = Kind;

// Rows of the table; the Cost label and box sit in the frame (row 2 of this table).
constexpr std::array<LayoutRow, 9> kLayout{{
    {K::Label, "Title", -1, 0, 0, 1, 36, 9, "Small window", -1, Align::Centre},
    {K::Label, "Boxed", -1, 1, 1, 3, 12, 9, "boxed", -1, Align::Left, Border::Double},
    {K::Frame, "Frame", 0, 1, 15, 4, 20, 9, "Data"},
    {K::Label, "Help", 1, 1, 1, 1, 6, 9, "Cost:", 2},
    {K::TextBox, "Text", 1, 1, 8, 1, 5, 2, "12", 2},
    {K::Button, "Buttons", 0, 6, 2, 3, 12, 0, "&Save"},
    {K::Button, "Buttons", 1, 6, 20, 3, 12, 1, "&Quit"},
    {K::Label, "Hidden", -1, 5, 2, 1, 10, 9, "not shown", -1, Align::Left, Border::None, false},
    {K::Label, "Glyphs", -1, 5, 20, 1, 10, 9, "\x01\x8E\x1B[2J"},
}};

class ScreenTest : public AppTest {
 protected:
  ScreenTest() {
    f.build(kLayout);
    f.addMenu("zFile", "F&ile").addItem("zExit", "E&xit");
    f.addMenu("zEdit", "&Edit");
  }
  Form& f = window(3, 5, 13, 40, "Small");
};

TEST_F(ScreenTest, ASmallWindowDrawsAsExpected) {
  app.show(f);
  app.pump();
  testing_support::expectScreen(term.screenText(), "forms/expected/small_window.txt");

  const Grid& g = term.lastGrid();
  // The shadow keeps what lies under it, in dark grey on black; the desktop stays as it was.
  EXPECT_EQ(g.at(4, 45), (Cell{' ', DarkGrey, Black}));
  EXPECT_EQ(g.at(16, 6), (Cell{' ', DarkGrey, Black}));
  EXPECT_EQ(g.at(16, 5).bg, Black);
  EXPECT_EQ(g.at(3, 45), (Cell{' ', LightGrey, Black}));
  // The menu bar in the menu colours, the access letter marked.
  EXPECT_EQ(g.at(4, 6).bg, LightGrey);
  EXPECT_EQ(g.at(4, 8).fg, Red);
  // Control bytes of a name are glyphs in the grid, never sent as they are.
  EXPECT_EQ(g.at(10, 26).glyph, 0x01);
  EXPECT_EQ(g.at(10, 28).glyph, 0x1B);
}

TEST_F(ScreenTest, TheFocusedTextBoxShowsTheCaret) {
  app.show(f);
  f.setFocus(f.textBox("Text", 1));
  app.pump();
  const Caret& caret = term.lastGrid().caret;
  EXPECT_TRUE(caret.visible);
  EXPECT_EQ(caret.row, 5 + 1 + 1);
  EXPECT_EQ(caret.col, 6 + 15 + 8 + 2);  // after "12"
}

TEST_F(ScreenTest, BuildPlacesControlsAndLookupsCheckNameIndexAndKind) {
  Control& cost = f.control("Text", 1);
  EXPECT_EQ(cost.kind(), Kind::TextBox);
  EXPECT_EQ(cost.frame(), &f.frameControl("Frame", 0));
  EXPECT_EQ(cost.screenRect(), (Rect{3 + 2 + 1 + 1, 5 + 1 + 15 + 8, 1, 5}));
  EXPECT_EQ(f.textBox("Text", 1).text(), "12");
  EXPECT_EQ(cost.tabIndex(), 2);
  EXPECT_FALSE(f.label("Hidden").visible());
  EXPECT_EQ(f.button("Buttons", 1).accessKey(), 'q');
  EXPECT_THROW(f.control("Text"), std::out_of_range);  // array member needs its index
  EXPECT_THROW(f.button("Buttons", 2), std::out_of_range);
  EXPECT_THROW(f.label("Text", 1), std::out_of_range);  // wrong kind
  EXPECT_THROW(f.menuItem("zNone"), std::out_of_range);
  EXPECT_EQ(&f.menuItem("zExit"), &f.menus()[0]->item("zExit"));

  const std::array<LayoutRow, 2> badFrame{{
      {K::Label, "A", -1, 0, 0, 1, 5, 0, "a"},
      {K::Label, "B", -1, 0, 0, 1, 5, 0, "b", 0},  // row 0 is no frame
  }};
  Form& other = window(0, 0, 10, 10);
  EXPECT_THROW(other.build(badFrame), std::invalid_argument);
}

}  // namespace
}  // namespace forms::testing
