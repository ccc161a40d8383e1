#include "forms/drop_down.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"

namespace forms::testing {
namespace {

// A field on row 2, columns 5..16 (the arrow in 16), above a label the open list covers.
class DropDownTest : public ControlsTest {
 protected:
  DropDownTest() {
    for (const char* text : {"Apple", "banana", "Avocado", "Cherry", "apricot"}) {
      combo.addItem(text);
    }
    combo.onClick = [this] { picks.push_back(combo.selected()); };
    below.setCaption("BELOW THE FIELD");
  }
  DropDown& combo = place<DropDown>("Combo", 2, 5, 1, 12, 0);
  Label& below = place<Label>("Below", 4, 5, 1, 15, 1);
  TextBox& box = place<TextBox>("Box", 30, 0, 1, 4, 2);
  std::vector<int> picks;
};

TEST_F(DropDownTest, KeysOpenTheListAndEnterOrEscCloseIt) {
  show();
  ASSERT_EQ(form.focused(), &combo);
  for (int opener : {key::AltDown, key::F4, key::Enter}) {
    SCOPED_TRACE(opener);
    key(opener);
    EXPECT_TRUE(combo.isOpen());
    key(key::Down);
    key(key::Esc);  // closes without taking the highlighted entry
    EXPECT_FALSE(combo.isOpen());
  }
  EXPECT_TRUE(picks.empty());
  keys({key::F4, key::Down, key::Down, key::Enter});
  EXPECT_FALSE(combo.isOpen());
  EXPECT_EQ(picks, (std::vector<int>{2}));  // the highlight starts on the first entry
  keys({key::F4, key::End, key::Up, key::Enter});
  EXPECT_EQ(picks, (std::vector<int>{2, 3}));
  keys({key::F4, key::Enter});  // the same entry again: no click
  EXPECT_EQ(picks, (std::vector<int>{2, 3}));
}

TEST_F(DropDownTest, ClosedArrowsAndLettersChangeThePickInPlace) {
  show();
  keys({key::Down, key::Down, key::Up, key::Up, key::Up});
  EXPECT_FALSE(combo.isOpen());
  EXPECT_EQ(picks, (std::vector<int>{0, 1, 0}));
  picks.clear();
  // A letter takes the next entry starting with it, whatever the case, and wraps round.
  type("aAabz");
  EXPECT_EQ(picks, (std::vector<int>{2, 4, 0, 1}));
  EXPECT_EQ(combo.selected(), 1);
  EXPECT_EQ(cells(2, 5, 12), std::string("banana     ") + '\x1F');
}

TEST_F(DropDownTest, ListOpensBelowOverOtherControls) {
  combo.setSelected(3);
  show();
  EXPECT_EQ(cells(4, 5, 15), "BELOW THE FIELD");
  key(key::AltDown);
  EXPECT_EQ(combo.popupRect(), (Rect{3, 5, 7, 12}));
  EXPECT_EQ(cells(3, 5, 12), "\xDA" + std::string(10, '\xC4') + "\xBF");
  EXPECT_EQ(cells(4, 5, 12),
            "\xB3"
            "Apple     "
            "\xB3");
  EXPECT_EQ(cells(7, 5, 12),
            "\xB3"
            "Cherry    "
            "\xB3");
  EXPECT_EQ(cell(7, 6).bg, Blue);  // the highlight starts on the selected entry
  key(key::Esc);
  EXPECT_EQ(cells(4, 5, 15), "BELOW THE FIELD");
}

TEST_F(DropDownTest, ListOpensAboveWithoutRoomAndScrollsBeyondTenRows) {
  combo.setBounds(45, 5, 1, 12);
  for (int i = 0; i < 10; ++i) combo.addItem("Extra " + std::to_string(i));
  show();
  key(key::F4);
  Rect popup = combo.popupRect();
  EXPECT_EQ(popup, (Rect{33, 5, 12, 12}));
  // Ten rows and a scroll bar inside the border.
  EXPECT_EQ(cells(34, 6, 9), "Apple    ");
  EXPECT_EQ(cells(34, 15, 1), "\x1E");
  EXPECT_EQ(cells(43, 15, 1), "\x1F");
  key(key::End);
  EXPECT_EQ(cells(43, 6, 9), "Extra 9  ");
  click(34, 15);  // the up arrow scrolls the open list
  EXPECT_EQ(cells(43, 6, 9), "Extra 8  ");
  key(key::Enter);
  EXPECT_EQ(combo.selected(), 14);
}

TEST_F(DropDownTest, MouseOpensHighlightsAndPicks) {
  show();
  form.setFocus(box);
  click(2, 16);  // the arrow cell
  EXPECT_EQ(form.focused(), &combo);
  ASSERT_TRUE(combo.isOpen());
  term.move(6, 8);  // hovering highlights
  app.pump();
  EXPECT_EQ(cell(6, 6).bg, Blue);
  click(6, 8);
  EXPECT_FALSE(combo.isOpen());
  EXPECT_EQ(picks, (std::vector<int>{2}));
  EXPECT_EQ(cells(2, 5, 7), "Avocado");
  click(2, 8);  // a click on the field opens it again, one outside closes it unchanged
  EXPECT_TRUE(combo.isOpen());
  click(20, 40);
  EXPECT_FALSE(combo.isOpen());
  EXPECT_EQ(picks, (std::vector<int>{2}));
}

TEST_F(DropDownTest, DisabledLook) {
  combo.setSelected(0);
  combo.setEnabled(false);
  show();
  EXPECT_EQ(cell(2, 5), (Cell{'A', DarkGrey, LightGrey}));
  click(2, 8);
  EXPECT_FALSE(combo.isOpen());
}

}  // namespace
}  // namespace forms::testing
