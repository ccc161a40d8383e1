// Windows and loops: loading, modal windows, closing from a handler, quitting, the screen
// size check and tones.

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace forms::testing {
namespace {

using ::testing::ElementsAre;

// A window that tells when it is destroyed.
class Tracked : public Form {
 public:
  Tracked(Application& app, bool& gone) : Form(app), gone_(gone) {
    setBounds(10, 10, 10, 40);
    Button& b = add<Button>("Close");
    b.setBounds(1, 1, 1, 10);
    close = &b;
  }
  ~Tracked() override { gone_ = true; }
  Button* close;

 private:
  // A reference to the test's own flag, because it has to be read after the window is destroyed.
  // The flag must outlive the window.
  bool& gone_;
};

TEST_F(AppTest, ShowLoadsOnceAndAShowFromTheLoadEventOnlyMakesVisible) {
  Form& f = window(0, 0, 10, 20);
  int loads = 0;
  f.onLoad = [&] {
    ++loads;
    // The load event runs before the window counts as shown. The nested show makes it visible but
    // raises no second load, which would otherwise call this handler again.
    EXPECT_FALSE(app.isShowing(f));
    app.show(f);
    EXPECT_TRUE(app.isShowing(f));
    EXPECT_EQ(loads, 1);
  };
  app.show(f);
  app.show(f);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(app.activeForm(), &f);
}

TEST_F(AppTest, TheCallerOfAModalWindowGoesOnOnlyAfterItCloses) {
  Form& main = window(0, 0, 20, 60, "Main");
  Form& dialog = window(5, 5, 8, 30, "Dialog");
  Button& open = place<Button>(main, "Open", -1, {1, 1, 1, 10}, 0);
  Button& ok = place<Button>(dialog, "Ok", -1, {1, 1, 1, 10}, 0);
  dialog.onLoad = [&] { log.push_back("dialog load"); };
  ok.onClick = [&] {
    log.push_back("ok");
    // The modal loop ends only after this handler has returned, so the handler's last entry comes
    // before the caller's.
    app.close(dialog);
    log.push_back("ok handler ends");
  };
  open.onClick = [&] {
    log.push_back("open");
    app.showModal(dialog);
    log.push_back("after modal");
    EXPECT_EQ(app.activeForm(), &main);
  };
  app.show(main);
  keys({key::Enter, key::Tab, key::Enter});  // opens, Tab stays in the dialog, OK closes
  EXPECT_THAT(log, ElementsAre("open", "dialog load", "ok", "ok handler ends", "after modal"));
  EXPECT_FALSE(app.isShowing(dialog));
}

TEST_F(AppTest, SwitchingWindowsRaisesNoFocusEvents) {
  Form& main = window(0, 0, 20, 60);
  Button& open = place<Button>(main, "Open", -1, {1, 1, 1, 10}, 0);
  traceFocus(open);
  open.onClick = [&] { app.messageBox("Note", "text", MessageButtons::Ok); };
  app.show(main);
  // Drops what the first show logged, so only the opening and closing of the message box are
  // judged.
  log.clear();
  keys({key::Enter, key::Enter});  // the box opens, then OK closes it
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(focusName(), "Open");
  EXPECT_TRUE(term.idle());
}

TEST_F(AppTest, AWindowClosesItselfFromItsHandlerAndGoesOnToOpenOthers) {
  bool gone = false;
  Tracked& t = app.create<Tracked>(app, gone);
  t.close->onClick = [&] {
    // Hides the window at once but does not destroy it: the object has to last until the running
    // handler, with the message box loop inside it, has returned.
    app.close(t);
    EXPECT_FALSE(app.isShowing(t));
    // The closed window still exists while its handler runs, even across a modal loop.
    EXPECT_EQ(app.messageBox("Note", "closed", MessageButtons::Ok), MessageResult::Ok);
    EXPECT_FALSE(gone);
    t.close->setCaption("still here");
    log.push_back("handler done");
  };
  app.show(t);
  keys({key::Enter, key::Enter});  // the button, then OK of the message box
  EXPECT_THAT(log, ElementsAre("handler done"));
  EXPECT_TRUE(gone);  // destroyed once the loop was between events
}

TEST_F(AppTest, LoopsWorkBeforeRunAndRunEndsWhenNoWindowShows) {
  // As at start-up: a window shown before run() opens a modal one from its load event.
  Form& start = window(0, 0, 50, 80);
  Form& dialog = window(10, 10, 6, 30, "Open");
  Button& cancel = place<Button>(dialog, "Cancel", -1, {1, 1, 1, 10}, 0);
  cancel.onClick = [&] { app.close(dialog); };
  Button& exit = place<Button>(start, "Exit", -1, {1, 1, 1, 10}, 0);
  exit.onClick = [&] { app.close(start); };
  start.onLoad = [&] {
    // Makes the start window visible before the modal loop holds up its load event.
    app.show(start);
    log.push_back("modal");
    app.showModal(dialog);
    log.push_back("load ends");
  };
  // Both keys are queued first because show() does not return until the modal loop has ended. That
  // loop takes just the first Enter and leaves the second for run().
  term.key(key::Enter);  // Cancel in the dialog
  term.key(key::Enter);  // Exit on the start window, once run() takes over
  app.show(start);
  EXPECT_THAT(log, ElementsAre("modal", "load ends"));
  EXPECT_TRUE(app.isShowing(start));
  app.run();
  EXPECT_EQ(app.activeForm(), nullptr);
  EXPECT_TRUE(term.idle());
}

TEST_F(AppTest, QuitEndsEveryLoop) {
  Form& main = window(0, 0, 20, 60);
  Form& dialog = window(5, 5, 8, 30);
  Button& open = place<Button>(main, "Open", -1, {1, 1, 1, 10}, 0);
  Button& quit = place<Button>(dialog, "Quit", -1, {1, 1, 1, 10}, 0);
  open.onClick = [&] {
    app.showModal(dialog);
    log.push_back("modal returned");
  };
  // Ends the dialog's loop and run() as well: showModal returns to the open handler, which still
  // logs its entry, and the x stays unread.
  quit.onClick = [&] { app.quit(); };
  app.show(main);
  term.key(key::Enter);
  term.key(key::Enter);
  term.key('x');  // never read
  app.run();
  EXPECT_TRUE(app.quitting());
  EXPECT_THAT(log, ElementsAre("modal returned"));
  EXPECT_FALSE(term.idle());
}

TEST_F(AppTest, ATooSmallScreenShowsAMessageAndIgnoresInputUntilItFits) {
  // 40 rows by 100 columns: wide enough but ten rows short. The message gives columns first, so it
  // reads 100 x 40.
  ScriptedTerminal small(40, 100);
  Application smallApp(small, tones);
  Form& f = smallApp.create<Form>(smallApp);
  f.setBounds(0, 0, 10, 20);
  Button& b = f.add<Button>("B");
  b.setBounds(1, 1, 1, 10);
  int pressed = 0;
  b.onClick = [&] { ++pressed; };
  smallApp.show(f);
  // Dropped, not saved up, while the screen is too small. Only the Enter after the last resize
  // counts, which is why pressed ends at 1 and not 2.
  small.key(key::Enter);
  smallApp.pump();
  EXPECT_EQ(small.lastMessage(),
            "The editor needs a screen of at least 80 x 50; this one is 100 x 40. "
            "Enlarge the window, or press Ctrl+C to quit.");
  EXPECT_EQ(small.presentCount(), 0u);
  // One short in each direction; 50 rows by 80 columns is the smallest size accepted.
  small.resize(49, 79);
  smallApp.pump();
  EXPECT_EQ(small.lastMessage(),
            "The editor needs a screen of at least 80 x 50; this one is 79 x 49. "
            "Enlarge the window, or press Ctrl+C to quit.");
  small.resize(50, 80);
  small.key(key::Enter);
  smallApp.pump();
  EXPECT_EQ(pressed, 1);
  EXPECT_GE(small.presentCount(), 1u);
}

TEST_F(AppTest, WithoutAModalWindowAPressBringsALowerWindowToTheTop) {
  Form& main = window(0, 0, 50, 80);
  Form& about = window(10, 10, 10, 30, "About");
  Button& b = place<Button>(main, "B", -1, {30, 1, 1, 10}, 0);
  traceFocus(b);
  b.onClick = [&] { log.push_back("click"); };
  app.show(main);
  app.show(about);
  log.clear();
  // The border shifts the contents by one, so the button at (30, 1) lies in row 31 from column 2
  // on. That is outside the About window, which covers rows 10 to 19. The same click raises main
  // and presses the button.
  click(31, 3);
  EXPECT_EQ(app.activeForm(), &main);
  EXPECT_THAT(log, ElementsAre("click"));  // its focus stayed where it was
  EXPECT_TRUE(app.isShowing(about));
}

TEST_F(AppTest, TonesGoToTheSinkInOrder) {
  app.tone(500, 0.25f);
  app.tone(1000, 0.25f);
  EXPECT_THAT(tones.tones, ElementsAre(Tone{500, 0.25f}, Tone{1000, 0.25f}));
}

TEST_F(AppTest, RefreshPresentsAtOnce) {
  Form& f = window(0, 0, 10, 30, "Wait");
  Label& l = place<Label>(f, "L", -1, {1, 1, 1, 20}, 0);
  app.show(f);
  l.setCaption("Please wait");
  // Counted after the caption changes and with no pump in between, so the one added frame comes
  // from refresh() itself.
  std::size_t before = term.presentCount();
  app.refresh();
  EXPECT_EQ(term.presentCount(), before + 1);
  // Screen row 2 is the top border's row 0 plus one, plus the label's own row 1.
  EXPECT_EQ(term.rowText(2), "│ Please wait                │");
}

}  // namespace
}  // namespace forms::testing
