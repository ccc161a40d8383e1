// Ctrl+C as the window's quit command, and the request to end from outside.

#include <gtest/gtest.h>

#include <csignal>

#include "app_fixture.h"
#include "support/system_differences.h"

namespace forms::testing {
namespace {

using ::testing::ElementsAre;

class InterruptTest : public AppTest {
 protected:
  // The handler only logs and leaves the window open, so a test can send Ctrl+C again and still
  // find the window showing.
  Form& main() {
    Form& f = window(0, 0, 50, 80, "Main");
    f.addMenu("zFile", "&File").addItem("zOpen", "&Open");
    f.onInterrupt = [this] { log.push_back("interrupt main"); };
    return f;
  }
};

TEST_F(InterruptTest, CtrlCIsTheQuitCommandOfTheWindowOnTop) {
  Form& below = main();
  Form& top = window(5, 5, 10, 30, "Top");
  // This handler closes its own window, which puts the one below back on top; the second Ctrl+C
  // therefore reaches the other handler.
  top.onInterrupt = [this, &top] {
    log.push_back("interrupt top");
    app.close(top);
  };
  app.show(below);
  app.show(top);
  keys({key::CtrlC});
  EXPECT_THAT(log, ElementsAre("interrupt top"));
  keys({key::CtrlC});
  EXPECT_THAT(log, ElementsAre("interrupt top", "interrupt main"));
}

TEST_F(InterruptTest, AnOpenMenuClosesFirstAndAWindowWithoutTheCommandIgnoresIt) {
  Form& f = main();
  app.show(f);
  // A single Ctrl+C both closes the menu that Alt+F opened and runs the window's command, hence
  // one log entry.
  keys({key::alt('f'), key::CtrlC});
  EXPECT_THAT(log, ElementsAre("interrupt main"));
  EXPECT_EQ(term.rowText(2).find("Open"), std::string::npos);  // the menu is gone

  f.onInterrupt = nullptr;
  keys({key::CtrlC});
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(app.isShowing(f));
}

TEST_F(InterruptTest, OnATooSmallScreenCtrlCActsAndItsQuestionWaitsUntilTheScreenFits) {
  ScriptedTerminal small(30, 60);
  Application smallApp(small, tones);
  Form& f = smallApp.create<Form>(smallApp);
  MessageResult answer{};
  f.onInterrupt = [&] {
    answer =
        smallApp.messageBox("QUIT!", "Do you wish to save first?", MessageButtons::YesNoCancel);
  };
  smallApp.show(f);
  small.key(key::CtrlC);
  small.key('n');  // not taken: the question cannot be seen yet
  bool shownOnceFitting = false;
  // The first idle call finds 60 columns, checks that nothing was drawn and enlarges the screen;
  // the next looks for the box and queues Esc to answer it.
  small.whenIdle = [&] {
    if (small.cols() < kScreenCols) {
      EXPECT_EQ(small.presentCount(), 0u);
      small.resize(50, 80);
      return true;
    }
    shownOnceFitting = small.screenText().find("QUIT!") != std::string::npos;
    small.key(key::Esc);
    small.whenIdle = nullptr;
    return true;
  };
  smallApp.pump();
  EXPECT_TRUE(shownOnceFitting);
  // Cancel comes from the Esc; had the early 'n' been kept for the box, the answer would be No.
  EXPECT_EQ(answer, MessageResult::Cancel);
}

TEST_F(InterruptTest, AnEndRequestRunsItsHandlerThenEndsEveryLoop) {
  Form& f = main();
  Button& b = place<Button>(f, "Ask", -1, {2, 1, 1, 10}, 0);
  // Starts as Yes, so the No checked at the end must have come from the box.
  MessageResult answer = MessageResult::Yes;
  b.onClick = [&] {
    answer = app.messageBox("QUIT!", "Do you wish to save first?", MessageButtons::YesNo);
    log.push_back("box returned");
  };
  // The suffix would give away a handler called after quitting() had turned true; the expected log
  // has none.
  app.onEndRequest = [this](int signal) {
    log.push_back("end " + std::to_string(signal) + (app.quitting() ? " late" : ""));
  };
  app.show(f);
  // Enter presses the focused button, so the first end event is read inside the box's own loop and
  // has to end that loop as well as run().
  term.key(key::Enter);
  term.push(EndEvent{testing_support::kHangUpSignal});
  term.push(EndEvent{SIGTERM});
  app.run();
  EXPECT_THAT(log,
              ElementsAre("end " + std::to_string(testing_support::kHangUpSignal), "box returned"));
  EXPECT_EQ(answer, MessageResult::No);  // what Esc gives: no answer was given
  EXPECT_EQ(app.endSignal(), testing_support::kHangUpSignal);
  EXPECT_TRUE(app.quitting());
  EXPECT_FALSE(term.idle());  // nothing after the request was read
}

}  // namespace
}  // namespace forms::testing
