// Focus: the first focus, the tab order, focus events, and what a disabled or hidden control
// does with the focus.

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace forms::testing {
namespace {

using ::testing::ElementsAre;

class FocusTest : public AppTest {
 protected:
  FocusTest() {
    // Client area starts at screen (6, 11). Tab order: A(1) in-frame B(2) C(3), disabled D(0),
    // hidden E(4) and the label (tab 0, never focused).
    Label& l = place<Label>(f, "L", -1, {0, 0, 1, 10}, 0);
    l.setCaption("label");
    a = &place<Button>(f, "A", -1, {1, 0, 1, 8}, 1);
    frame = &place<Frame>(f, "F", -1, {3, 0, 5, 30}, 9);
    b = &place<Button>(f, "B", -1, {1, 2, 1, 8}, 2);
    f.placeInFrame(*b, *frame);
    c = &place<Button>(f, "C", -1, {1, 12, 1, 8}, 3);
    d = &place<Button>(f, "D", -1, {1, 24, 1, 8}, 0);
    d->setEnabled(false);
    e = &place<Button>(f, "E", -1, {1, 36, 1, 8}, 4);
    e->setVisible(false);
    for (Button* x : {a, b, c, d, e}) traceFocus(*x);
  }

  Form& f = window(5, 10, 20, 60, "Focus");
  Button *a, *b, *c, *d, *e;
  Frame* frame;
};

TEST_F(FocusTest, FirstFocusIsLowestTabOfEnabledVisibleFocusable) {
  app.show(f);
  EXPECT_EQ(focusName(), "A");
  EXPECT_THAT(log, ElementsAre("got A"));
}

TEST_F(FocusTest, TabAndShiftTabWalkTheOrderAndWrap) {
  app.show(f);
  log.clear();
  keys({key::Tab, key::Tab, key::Tab});  // A -> B (in the frame) -> C -> A
  EXPECT_EQ(focusName(), "A");
  keys({key::BackTab});
  EXPECT_EQ(focusName(), "C");
  EXPECT_THAT(
      log, ElementsAre("lost A", "got B", "lost B", "got C", "lost C", "got A", "lost A", "got C"));
}

TEST_F(FocusTest, ControlsOfAHiddenFrameLeaveTheOrder) {
  app.show(f);
  frame->setVisible(false);
  keys({key::Tab});
  EXPECT_EQ(focusName(), "C");
  frame->setVisible(true);
  frame->setEnabled(false);
  keys({key::BackTab, key::BackTab});
  EXPECT_EQ(focusName(), "C");  // C -> A -> C, never B
}

TEST_F(FocusTest, AFocusedControlThatIsDisabledOrHiddenPassesTheFocusOn) {
  app.show(f);
  keys({key::Tab});
  ASSERT_EQ(focusName(), "B");
  log.clear();
  b->setEnabled(false);
  EXPECT_EQ(focusName(), "C");
  c->setVisible(false);
  EXPECT_EQ(focusName(), "A");  // wraps round past the end of the order
  EXPECT_THAT(log, ElementsAre("lost B", "got C", "lost C", "got A"));
  // The last focusable control going away leaves no focus behind.
  a->setEnabled(false);
  EXPECT_EQ(app.focused(), nullptr);
}

TEST_F(FocusTest, FocusOfAHiddenFrameMovesOn) {
  app.show(f);
  f.setFocus(*b);
  frame->setVisible(false);
  EXPECT_EQ(focusName(), "C");
}

TEST_F(FocusTest, SetFocusRaisesLostThenGotAndIgnoresControlsThatCannotTakeIt) {
  app.show(f);
  log.clear();
  f.setFocus(*c);
  f.setFocus(*c);  // already there: nothing
  f.setFocus(*d);  // disabled
  f.setFocus(*e);  // hidden
  EXPECT_EQ(focusName(), "C");
  EXPECT_THAT(log, ElementsAre("lost A", "got C"));
}

TEST_F(FocusTest, ALostFocusHandlerMayMoveTheFocusElsewhere) {
  app.show(f);
  a->onLostFocus = [this] {
    log.push_back("lost A");
    f.setFocus(*c);
  };
  log.clear();
  f.setFocus(*b);
  EXPECT_EQ(focusName(), "C");
  EXPECT_THAT(log, ElementsAre("lost A", "got C"));
}

TEST_F(FocusTest, ClickFocusesFirstThenPresses) {
  app.show(f);
  c->onClick = [this] { log.push_back("click C"); };
  d->onClick = [this] { log.push_back("click D"); };
  log.clear();
  click(7, 11 + 12 + 2);  // C
  click(7, 11 + 24 + 2);  // D is disabled
  click(6, 11 + 2);       // the label takes no focus
  EXPECT_THAT(log, ElementsAre("lost A", "got C", "click C"));
  EXPECT_EQ(focusName(), "C");
}

TEST_F(FocusTest, EnterSpaceAndAccessKeysPressButtons) {
  a->setCaption("&Apply");
  c->setCaption("&Close");
  d->setCaption("&Drop");
  int applied = 0, closed = 0, dropped = 0;
  a->onClick = [&] { ++applied; };
  c->onClick = [&] { ++closed; };
  d->onClick = [&] { ++dropped; };
  app.show(f);
  keys({key::Enter, key::Space});
  EXPECT_EQ(applied, 2);
  log.clear();
  keys({key::alt('c'), key::alt('D'), key::alt('z')});
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(dropped, 0);  // disabled buttons ignore their access key
  // The access key moves the focus first, so the control that had it is left properly.
  EXPECT_THAT(log, ElementsAre("lost A", "got C"));
}

}  // namespace
}  // namespace forms::testing
