/*
 * Tests the Help box at two levels. The HelpBox tests create boxes without showing them and
 * compare their labels with the key tables, so a line that is missing or too wide is found without
 * any key press. The fixtures then press F1 in the start screen, the open dialog and the three
 * editors, close the box by key or mouse and look at what it left behind. Checks on an open box
 * sit in queued steps or in term.whenIdle, because they must run while the program is still
 * handling input.
 */
#include "shell/help.h"

#include <gtest/gtest.h>

#include <string>

#include "formations/groups.h"
#include "shell/first.h"
#include "shell/open_box.h"
#include "support/sample_files.h"
#include "support/shell_fixture.h"
#include "support/unit_editor_driver.h"
#include "units/units.h"
#include "varnek/version.h"
#include "weapons/weapons.h"

namespace {

using forms::key::alt;

// A window whose help is not in this table is not covered by the key line test below.
const app::WindowHelp* const kEveryWindowHelp[] = {&shell::firstHelp(), &shell::openBoxHelp(),
                                                   &units::unitsHelp(), &weapons::weaponsHelp(),
                                                   &formations::groupsHelp()};

// What the Help box says in every window, besides the window's own keys.
void expectCommonHelp(const std::string& screen) {
  EXPECT_NE(screen.find("HELP"), std::string::npos);
  EXPECT_NE(screen.find("Every window"), std::string::npos);
  EXPECT_NE(screen.find("Tab, Shift+Tab"), std::string::npos);
  EXPECT_NE(screen.find(std::string("varnek ") + varnek::kVersion), std::string::npos);
  EXPECT_NE(screen.find("man varnek"), std::string::npos);
}

TEST(HelpBox, ShowsEveryKeyLineOfEveryWindowWhole) {
  forms::ScriptedTerminal terminal;
  forms::ToneRecorder tones;
  forms::Application app(terminal, tones);
  for (const app::WindowHelp* help : kEveryWindowHelp) {
    SCOPED_TRACE(help->window);
    shell::Help& box = app.create<shell::Help>(app, *help);
    // No line left out for want of room, and none cut at the frame.
    for (int i = 0; i < static_cast<int>(help->keys.size()); ++i)
      EXPECT_EQ(box.label("WindowKey", i).caption(), shell::keyLine(help->keys[i]));
    // One index past the last key must throw, which shows that the box made no label beyond its
    // table: with 6 keys, labels 0 to 5 exist and 6 throws.
    EXPECT_THROW(box.label("WindowKey", static_cast<int>(help->keys.size())), std::out_of_range);
    for (const app::KeyHelp& key : help->keys)
      EXPECT_LE(static_cast<int>(shell::keyLine(key).size()), shell::kKeyLineWidth) << key.keys;
  }
  // everyWindowKeys takes no window, so its lines are checked in one box only, at both sides of
  // the end: the last index exists and the next one throws.
  shell::Help& box = app.create<shell::Help>(app, shell::firstHelp());
  const auto every = shell::everyWindowKeys();
  EXPECT_NO_THROW(box.label("EveryKey", static_cast<int>(every.size()) - 1));
  EXPECT_THROW(box.label("EveryKey", static_cast<int>(every.size())), std::out_of_range);
  for (const app::KeyHelp& key : every)
    EXPECT_LE(static_cast<int>(shell::keyLine(key).size()), shell::kKeyLineWidth) << key.keys;
}

TEST(HelpBox, KeyLinesPutTheActionsInOneColumn) {
  // Each find gives the column where the action starts, so equality means that a key text of 2
  // characters and one of 17 are padded to the same width. The letter x does not occur in the
  // longer key text, so it is found only in the action.
  EXPECT_EQ(shell::keyLine({"F1", "this help"}).find("this help"),
            shell::keyLine({"Alt+F, Formations", "x"}).find('x'));
  // With this longer key text a single blank parts key and action, and neither is cut.
  EXPECT_EQ(shell::keyLine({"File > Exit to DOS", "ends"}), "File > Exit to DOS ends");
}

// F1 in the start screen and the open dialog.
using ShellHelpTest = testing_support::OpenDialogTest;

TEST_F(ShellHelpTest, StartScreenHelpClosesWithAClick) {
  then({alt('c')});  // Cancel the dialog: the start screen alone
  shell::First& first = start();
  then(std::vector<int>{});  // keeps the screen with the Help box
  then([this] { terminal.click(0, 0); });
  terminal.key(forms::key::F1);
  app.pump();
  // The first screen is the dialog's, kept by the step that cancelled it; the second is the Help
  // box's. The click step keeps none.
  ASSERT_EQ(screens.size(), 2u);
  expectCommonHelp(screens[1]);
  EXPECT_NE(screens[1].find("Start screen"), std::string::npos);
  EXPECT_NE(screens[1].find("File > Exit to DOS"), std::string::npos);
  EXPECT_FALSE(onScreen("HELP"));
  EXPECT_EQ(app.activeForm(), &first);
  EXPECT_TRUE(app.isShowing(first));
}

TEST_F(ShellHelpTest, OpenDialogHelpKeepsTheFocusAndTheDialogAsTheyWere) {
  // Carries the path line from one step to a later one. The steps hold it by reference, which
  // works because start() runs them before the test returns.
  std::string path, description;
  then([&] {
    shell::OpenBox* box = this->box();
    ASSERT_NE(box, nullptr);
    terminal.key(forms::key::Tab);  // to the directory list
    terminal.key(forms::key::F1);
  });
  then([&] {
    expectCommonHelp(terminal.screenText());
    EXPECT_TRUE(onScreen("Open dialog"));
    EXPECT_TRUE(onScreen("Alt+C, Cancel"));
    terminal.key(forms::key::Enter);
  });
  then([&] {
    shell::OpenBox* box = this->box();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(onScreen("HELP"));
    EXPECT_EQ(app.focused(), box->Dir1);
    path = box->Pathlabel->caption();
    // An open drop-down list closes before the Help box comes; its pick stays.
    terminal.key(forms::key::Tab);  // to the drive list
    terminal.key(forms::key::F4);
    terminal.key(forms::key::F1);
  });
  then([&] {
    EXPECT_TRUE(onScreen("Open dialog"));
    terminal.key(forms::key::Esc);
  });
  then([&] {
    shell::OpenBox* box = this->box();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->Drive1->isOpen());
    EXPECT_EQ(app.focused(), box->Drive1);
    EXPECT_EQ(box->Pathlabel->caption(), path);
    EXPECT_EQ(box->File1->fileName(), "OBBR");
    terminal.key(alt('c'));
  });
  start();
  EXPECT_TRUE(steps.empty());
}

// F1 in the three editors: the Help box over them, and afterwards the focus, the records and
// the changes flag as they were.
class EditorHelpTest : public ::testing::Test, protected testing_support::UnitEditorDriver {
 protected:
  // Queues F1; when the Help box is up, keeps its screen and queues the closing input.
  void helpThen(std::function<void()> close) {
    term.key(forms::key::F1);
    pendingClose = std::move(close);
  }
  // Call from a whenIdle step: true when it handled the Help box.
  bool inHelp() {
    if (!pendingClose) return false;
    helpScreen = term.screenText();
    // The exchange empties pendingClose before the call, so the next idle call finds nothing
    // pending and returns false, and a closing function that called helpThen again would not have
    // its request wiped out.
    std::exchange(pendingClose, nullptr)();
    return true;
  }

  std::function<void()> pendingClose;
  std::string helpScreen;
};

TEST_F(EditorHelpTest, UnitEditorHelpChangesNothingAndLeavesAnEmptiedBoxAsItWas) {
  const data::Tables before = session.tables;
  focusBox(*u->Text[1]);  // Cost
  term.whenIdle = [this] { return inHelp(); };
  helpThen([this] { term.key(forms::key::Esc); });
  pump();
  expectCommonHelp(helpScreen);
  EXPECT_NE(helpScreen.find("Unit editor"), std::string::npos);
  EXPECT_NE(helpScreen.find("Alt+S, Save"), std::string::npos);
  EXPECT_EQ(term.screenText().find("HELP"), std::string::npos);
  EXPECT_EQ(app.focused(), u->Text[1]);
  EXPECT_FALSE(session.changes.hasUnsavedChanges());
  EXPECT_EQ(u->ChangesLabel->caption(), "0");
  EXPECT_EQ(session.tables, before);

  // A box emptied by the user would be refilled if the Help box took the focus from it.
  const std::string cost = u->Text[1]->text();
  ASSERT_FALSE(cost.empty());
  // One Backspace for each character, so a cost of two digits takes two. An empty cost would skip
  // the loop and prove nothing, hence the assertion before it.
  for (std::size_t i = 0; i < cost.size(); ++i) key(forms::key::Backspace);
  ASSERT_EQ(u->Text[1]->text(), "");
  helpThen([this] { term.key(forms::key::Enter); });
  pump();
  EXPECT_NE(helpScreen.find("Unit editor"), std::string::npos);
  EXPECT_EQ(app.focused(), u->Text[1]);
  EXPECT_EQ(u->Text[1]->text(), "");
  term.whenIdle = nullptr;
}

TEST_F(EditorHelpTest, WeaponEditorHelpClosesWithEnter) {
  const data::Tables before = session.tables;
  // The three functions run in turn: the first puts the focus on Text[2] and queues F1, the second
  // keeps the help screen and queues Enter, the third checks the editor and queues the last click.
  inModal<weapons::Weapons>('w',
                            {[this](weapons::Weapons& w) {
                               queueClick(*w.Text[2]);
                               helpThen([this] { term.key(forms::key::Enter); });
                             },
                             [this](weapons::Weapons&) { ASSERT_TRUE(inHelp()) << "no Help box"; },
                             [this](weapons::Weapons& w) {
                               expectCommonHelp(helpScreen);
                               EXPECT_NE(helpScreen.find("Weapon editor"), std::string::npos);
                               EXPECT_EQ(term.screenText().find("HELP"), std::string::npos);
                               EXPECT_EQ(app.focused(), w.Text[2]);
                               EXPECT_EQ(w.ChangeOccured->caption(), "NO");
                               EXPECT_FALSE(session.changes.hasUnsavedChanges());
                               queueClick(*w.Buttons, 2);
                             }});
  // Compared only after the editor has ended, so that records written on leaving it would show
  // too.
  EXPECT_EQ(session.tables, before);
  EXPECT_EQ(u->ChangesLabel->caption(), "0");
}

TEST_F(EditorHelpTest, FormationEditorHelpClosesWithAClick) {
  const data::Tables before = session.tables;
  inModal<formations::Groups>(
      'f', {[this](formations::Groups& g) {
              queueClick(*g.Text[3]);
              helpThen([this] { term.click(1, 1); });
            },
            [this](formations::Groups&) { ASSERT_TRUE(inHelp()) << "no Help box"; },
            [this](formations::Groups& g) {
              expectCommonHelp(helpScreen);
              EXPECT_NE(helpScreen.find("Formation editor"), std::string::npos);
              EXPECT_EQ(term.screenText().find("HELP"), std::string::npos);
              EXPECT_EQ(app.focused(), g.Text[3]);
              EXPECT_EQ(g.ChangesLabel->caption(), "0");
              queueClick(*g.Command1, 2);
            }});
  // The editor's own counter was read while it was open; these look at the shared session and the
  // unit editor afterwards.
  EXPECT_EQ(session.tables, before);
  EXPECT_FALSE(session.changes.hasUnsavedChanges());
  EXPECT_EQ(u->ChangesLabel->caption(), "0");
}

}  // namespace
