// An open drop-down list inside a window: drawn above everything, reachable by the mouse even
// outside its window, closed by presses elsewhere and by Tab.

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace forms::testing {
namespace {

using ::testing::ElementsAre;

class PopupTest : public AppTest {
 protected:
  PopupTest() {
    // The dialog's client area starts at (6, 6); the field is at (7, 7) and its list of eight
    // entries takes rows 8..17, below the dialog's last row 14.
    combo = &place<DropDown>(dialog, "Combo", -1, {1, 1, 1, 12}, 0);
    for (const char* s : {"zero", "one", "two", "three", "four", "five", "six", "seven"})
      combo->addItem(s);
    combo->onClick = [this] { log.push_back("pick " + std::to_string(combo->selected())); };
    Button& ok = place<Button>(dialog, "Ok", -1, {1, 16, 1, 8}, 1);
    ok.onClick = [this] { log.push_back("ok"); };
    Button& under = place<Button>(main, "Under", -1, {15, 5, 1, 10}, 0);
    under.onClick = [this] { log.push_back("under"); };
    app.show(main);
    app.show(dialog);
  }
  Form& main = window(0, 0, 50, 80, "Main");
  Form& dialog = window(5, 5, 10, 30, "Dialog");
  DropDown* combo = nullptr;
};

TEST_F(PopupTest, TheListIsDrawnAboveAndTakesClicksOutsideItsWindow) {
  keys({key::F4});
  EXPECT_EQ(term.rowText(16).rfind("│      │seven", 0), 0u) << term.rowText(16);  // over Main
  click(16, 9);  // "seven", on row 16 of the lower window, where its button lies
  EXPECT_THAT(log, ElementsAre("pick 7"));
  EXPECT_FALSE(combo->isOpen());
  EXPECT_EQ(app.activeForm(), &dialog);
}

TEST_F(PopupTest, PressesElsewhereAndTabCloseTheListWithoutAPick) {
  keys({key::F4});
  click(7, 24);  // the Ok button: the list closes and the press goes on
  EXPECT_FALSE(combo->isOpen());
  EXPECT_EQ(focusName(), "Ok");
  dialog.setFocus(*combo);
  click(7, 9);  // the field opens the list, a second press there closes it
  EXPECT_TRUE(combo->isOpen());
  click(7, 9);
  EXPECT_FALSE(combo->isOpen());
  keys({key::AltDown, key::Tab});
  EXPECT_FALSE(combo->isOpen());
  EXPECT_EQ(focusName(), "Ok");
  keys({key::BackTab, key::F4, key::Esc});
  EXPECT_FALSE(combo->isOpen());
  EXPECT_THAT(log, ElementsAre("ok"));
}

TEST_F(PopupTest, AWindowShownLaterCoversTheOpenList) {
  keys({key::F4});
  Form& cover = window(12, 0, 10, 40, "Cover");
  app.show(cover);
  app.refresh();
  EXPECT_TRUE(combo->isOpen());
  EXPECT_EQ(term.rowText(16).find("seven"), std::string::npos) << term.rowText(16);
  EXPECT_NE(term.rowText(9).find("zero"), std::string::npos) << term.rowText(9);  // above Cover
}

}  // namespace
}  // namespace forms::testing
