/*
 * Drives a list box with keys, mouse reports and direct calls, then checks its selection, its
 * first visible row, the events it raised and the cells it drew. The fixture fills the list and
 * hooks up the event counters before a test shows the form, so a test may still replace the
 * entries or the bounds first. Changes made in code need a refresh or a pump before the drawn
 * cells are read.
 */
#include "forms/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"

namespace forms::testing {
namespace {

constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kHorizontal = '\xC4', kVertical = '\xB3';
constexpr char kUp = '\x1E', kDown = '\x1F', kShade = '\xB1', kThumb = '\xDB';

// Twenty rows shown five at a time: border rows 1 and 7, text in columns 3..19, the scroll
// bar in column 20 (arrows on rows 2 and 6, track 3..5).
class ListBoxTest : public ControlsTest {
 protected:
  ListBoxTest() {
    for (int i = 0; i < 20; ++i) list.addItem("Item " + std::to_string(i));
    list.onClick = [this] { ++clicks; };
    list.onDoubleClick = [this] { ++doubleClicks; };
  }
  // The bounds are row, column, height and width: the box covers columns 2..21 with its border on
  // 2 and 21, which leaves 3..20 for the text and the bar.
  ListBox& list = place<ListBox>("List", 1, 2, 7, 20, 0);
  int clicks = 0;
  int doubleClicks = 0;
};

// A start of -1 means no selection; top is the first visible entry expected after the key.
struct KeyCase {
  int start;
  int key;
  int selected;
  int top;
};

TEST_F(ListBoxTest, KeysMoveTheSelection) {
  using namespace key;
  // A page moves four rows, one less than the five shown, and the view scrolls just enough to show
  // the selection: from 4 to 8 the top becomes 4. From 17 a page would reach 21, so it stops at 19
  // with top 15.
  const std::vector<KeyCase> cases = {
      {-1, Down, 0, 0},    {-1, Up, 0, 0},    {0, Up, 0, 0},     {0, Down, 1, 0},
      {19, Down, 19, 15},  {0, End, 19, 15},  {19, Home, 0, 0},  {0, PageDown, 4, 0},
      {4, PageDown, 8, 4}, {8, PageUp, 4, 4}, {2, PageUp, 0, 0}, {17, PageDown, 19, 15},
  };
  show();
  ASSERT_EQ(form.focused(), &list);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.start << " key " << c.key);
    // Undoes the view left by the previous case, so that selecting the start scrolls from the top:
    // start 8 gives top 4.
    list.setSelected(-1);
    list.setTopIndex(0);
    list.setSelected(c.start);
    // Selecting in code raises onClick too, so the count restarts just before the key.
    clicks = 0;
    key(c.key);
    EXPECT_EQ(list.selected(), c.selected);
    EXPECT_EQ(list.topIndex(), c.top);
    EXPECT_EQ(clicks, c.selected != c.start ? 1 : 0);
  }
}

TEST_F(ListBoxTest, ClicksDoubleClicksAndTheWheel) {
  show();
  // Entry 0 is drawn on row 2, so with top 0 a click on row 4 picks entry 2.
  click(4, 5);
  EXPECT_EQ(list.selected(), 2);
  EXPECT_EQ(clicks, 1);
  term.doubleClick(5, 5);
  app.pump();
  EXPECT_EQ(list.selected(), 3);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubleClicks, 1);

  // The wheel moves the view only.
  mouse(MouseAction::WheelDown, 3, 5, 0);
  EXPECT_EQ(list.topIndex(), 3);
  // One notch is three rows; the second notch up would pass the first entry, so the top stays at
  // 0.
  mouse(MouseAction::WheelUp, 3, 5, 0);
  mouse(MouseAction::WheelUp, 3, 5, 0);
  EXPECT_EQ(list.topIndex(), 0);
  EXPECT_EQ(list.selected(), 3);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ListBoxTest, ScrollBarArrowsTrackAndThumb) {
  show();
  EXPECT_EQ(cells(2, 20, 1) + cells(3, 20, 1) + cells(4, 20, 1) + cells(6, 20, 1),
            (std::string{kUp, kThumb, kShade, kDown}));
  click(6, 20);  // an arrow scrolls one row
  click(6, 20);
  EXPECT_EQ(list.topIndex(), 2);
  click(2, 20);
  EXPECT_EQ(list.topIndex(), 1);
  click(5, 20);  // the track below the thumb pages down
  // The track pages by all five visible rows, 1 to 6, where the PageDown key moves four.
  EXPECT_EQ(list.topIndex(), 6);
  EXPECT_EQ(cells(4, 20, 1), std::string{kThumb});
  click(3, 20);  // above it, up
  EXPECT_EQ(list.topIndex(), 1);
  // Dragging the thumb to the end of the track shows the last rows.
  mouse(MouseAction::Press, 3, 20);
  mouse(MouseAction::Move, 5, 20);
  mouse(MouseAction::Release, 5, 20);
  // 15 is the last possible top: twenty entries less the five in view.
  EXPECT_EQ(list.topIndex(), 15);
  EXPECT_EQ(cells(2, 3, 7), "Item 15");
  EXPECT_EQ(cells(5, 20, 1), std::string{kThumb});
  EXPECT_EQ(list.selected(), -1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ListBoxTest, ClickBelowTheLastRowSelectsNothing) {
  list.clear();
  list.addItem("only");
  show();
  // Row 4 would be entry 2, but the list holds only entry 0.
  click(4, 5);
  EXPECT_EQ(list.selected(), -1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ListBoxTest, DrawsBorderRowsAndSelection) {
  list.clear();
  list.setBounds(1, 2, 5, 12);  // three rows, nine text cells, no bar needed
  list.setForeground(Red);
  for (const char* text : {"one", "two", "a longer row"}) list.addItem(text);
  list.setSelected(1);
  TextBox& box = place<TextBox>("Box", 10, 0, 1, 4, 1);
  show();
  EXPECT_EQ(cells(1, 2, 12), std::string(1, kTopLeft) + std::string(10, kHorizontal) + kTopRight);
  EXPECT_EQ(cells(2, 2, 12), std::string(1, kVertical) + "one       " + kVertical);
  // The text is cut after nine cells, and column 12, where a bar would stand, stays blank.
  EXPECT_EQ(cells(4, 2, 12), std::string(1, kVertical) + "a longer  " + kVertical);
  EXPECT_EQ(cell(2, 3).fg, Red);
  // The selection is stronger while the list has the focus.
  EXPECT_EQ(cell(3, 3), (Cell{'t', White, Blue}));
  EXPECT_EQ(cell(3, 11).bg, Blue);
  form.setFocus(box);
  app.refresh();
  EXPECT_EQ(cell(3, 3), (Cell{'t', Black, Cyan}));
  list.setEnabled(false);
  app.refresh();
  EXPECT_EQ(cell(2, 3).fg, DarkGrey);
}

TEST_F(ListBoxTest, ARenamedRowIsDrawnInViewAndWhenScrolledTo) {
  // Rows 2..6 show items 0..4; a renamed entry marks only its own row, which the drawing
  // check proves against a full repaint at each pump.
  list.setSelected(1);
  show();
  list.setItem(1, "renamed");
  list.setItem(3, "Item 3");  // the same text
  list.setItem(12, "far below");
  app.pump();
  EXPECT_EQ(cells(3, 3, 9), "renamed  ");
  EXPECT_EQ(cell(3, 3).bg, Blue);
  list.setTopIndex(10);
  app.pump();
  // With top 10, entry 12 is on row 4.
  EXPECT_EQ(cells(4, 3, 9), "far below");
}

TEST_F(ListBoxTest, FocusWithoutASelectionShowsTheCaretOnTheFirstRow) {
  TextBox& box = place<TextBox>("Box", 10, 0, 1, 4, 1);
  show();
  ASSERT_EQ(form.focused(), &list);
  EXPECT_EQ(term.lastGrid().caret, (Caret{true, 2, 3}));
  key(key::Down);  // the highlight takes over
  EXPECT_FALSE(term.lastGrid().caret.visible);
  // With no selection a focused list would show its own caret; once the focus has moved, the caret
  // must be the text box's.
  list.setSelected(-1);
  form.setFocus(box);
  app.refresh();
  EXPECT_EQ(term.lastGrid().caret, (Caret{true, 10, 0}));
}

TEST_F(ListBoxTest, RemovingRowsKeepsTheSelectionOnItsEntryWithoutClicks) {
  list.setSelected(5);
  clicks = 0;
  list.removeItem(1);
  // Entry 5 moved up to index 4 and the selection followed it; removing the selected entry itself
  // leaves none.
  EXPECT_EQ(list.selected(), 4);
  EXPECT_EQ(list.item(4), "Item 5");
  list.setItem(4, "renamed");
  EXPECT_EQ(list.selected(), 4);
  list.removeItem(4);
  EXPECT_EQ(list.selected(), -1);
  list.setSelected(2);
  list.clear();
  EXPECT_EQ(list.selected(), -1);
  EXPECT_EQ(list.count(), 0);
  // The one click comes from setSelected(2); the removals and clear() changed the selection
  // without raising any.
  EXPECT_EQ(clicks, 1);
  EXPECT_THROW(list.item(0), std::out_of_range);
}

TEST_F(ListBoxTest, LettersJumpAfterTheKeyPressHandler) {
  list.clear();
  for (const char* text : {"Apple", "banana", "Avocado", "cherry"}) list.addItem(text);
  std::string seen;
  // The handler gets the key by reference before the list uses it, and setting it to 0 stops the
  // jump.
  list.onKeyPress = [&](int& k) {
    seen += static_cast<char>(k);
    if (k == 'c') k = 0;
  };
  show();
  std::vector<int> selections;
  for (char c : std::string("aAabcz")) {
    key(c);
    selections.push_back(list.selected());
  }
  EXPECT_EQ(seen, "aAabcz");
  // The second 'a' wraps from Avocado back to Apple. The swallowed 'c' leaves banana selected
  // instead of cherry, and 'z' matches no entry.
  EXPECT_EQ(selections, (std::vector<int>{0, 2, 0, 1, 1, 1}));
}

}  // namespace
}  // namespace forms::testing
