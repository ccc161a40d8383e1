// Mouse routing: hover goes to the innermost visible control under the pointer, disabled
// controls let it through, and only the active window hears the mouse.

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "forms/list_box.h"

namespace forms::testing {
namespace {

class MouseTest : public AppTest {
 protected:
  MouseTest() {
    // Client area from screen (3, 3).
    auto trace = [this](auto& c) -> auto& {
      c.onMouseMove = [this, &c](const MouseEvent& e) {
        log.push_back(c.name() + " " + std::to_string(e.row) + "," + std::to_string(e.col));
      };
      return c;
    };
    trace(place<Label>(f, "Plain", -1, {0, 0, 1, 10}, 0));
    trace(place<Label>(f, "Hidden", -1, {0, 12, 1, 10}, 0)).setVisible(false);
    trace(place<Label>(f, "Off", -1, {0, 24, 1, 10}, 0)).setEnabled(false);
    frame = &trace(place<Frame>(f, "Frame", -1, {2, 0, 6, 30}, 0));
    Label& inner = trace(place<Label>(f, "Inner", -1, {1, 1, 1, 10}, 0));
    f.placeInFrame(inner, *frame);
    Label& innerOff = trace(place<Label>(f, "InnerOff", -1, {2, 1, 1, 10}, 0));
    innerOff.setEnabled(false);
    f.placeInFrame(innerOff, *frame);
    ListBox& list = trace(place<ListBox>(f, "List", -1, {9, 0, 5, 20}, 1));
    list.addItem("one");
    f.onMouseMove = [this](const MouseEvent& e) {
      log.push_back("form " + std::to_string(e.row) + "," + std::to_string(e.col));
    };
  }

  Form& f = window(2, 2, 20, 40, "Mouse");
  Frame* frame = nullptr;
};

TEST_F(MouseTest, MovesGoToTheInnermostVisibleEnabledControl) {
  app.show(f);
  struct Case {
    int row, col;
    const char* expected;
  } cases[] = {
      {3, 4, "Plain 3,4"},  {3, 16, "form 3,16"},  // a hidden label is not there
      {3, 28, "form 3,28"},                        // a disabled one lets it through
      {5, 3, "Frame 5,3"},  {6, 5, "Inner 6,5"},   // frame border, control in the frame
      {7, 5, "Frame 7,5"},                         // disabled control in the frame
      {12, 5, "List 12,5"}, {18, 30, "form 18,30"}, {0, 0, ""},  // outside the window
  };
  for (const Case& c : cases) {
    log.clear();
    move(c.row, c.col);
    std::string got = log.empty() ? "" : log.back();
    EXPECT_EQ(got, c.expected) << "at " << c.row << "," << c.col;
    EXPECT_LE(log.size(), 1u);
  }
}

TEST_F(MouseTest, MovesWithAButtonHeldAreHoverToo) {
  app.show(f);
  term.push(MouseEvent{MouseAction::Move, 3, 5, 1, true, 1});
  app.pump();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Plain 3,5");
}

TEST_F(MouseTest, OnlyTheActiveWindowHearsTheMouse) {
  Form& dialog = window(30, 10, 8, 30, "Dialog");
  Button& close = place<Button>(dialog, "Close", -1, {1, 1, 1, 10}, 0);
  close.onClick = [&] { app.close(dialog); };
  Button& under = place<Button>(f, "Under", -1, {15, 0, 1, 10}, 2);
  int pressed = 0;
  under.onClick = [&] { ++pressed; };
  app.show(f);
  bool returned = false;
  Button& opener = place<Button>(f, "Open", -1, {16, 0, 1, 10}, 3);
  opener.onClick = [&] {
    app.showModal(dialog);
    returned = true;
  };
  term.click(2 + 1 + 16, 3);  // opens the dialog
  term.move(3, 4);            // over the lower window's label
  term.click(2 + 1 + 15, 3);  // its button
  term.click(32, 13);         // the dialog's Close
  app.pump();
  EXPECT_TRUE(returned);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(pressed, 0);
  click(2 + 1 + 15, 3);  // the window hears the mouse again once the dialog is gone
  EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace forms::testing
