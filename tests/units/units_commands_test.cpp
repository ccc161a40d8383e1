/*
 * Runs the unit editor's commands by button key, menu and mouse: saving, opening the other
 * editors, the About box and quitting. The save tests type into a box, give the command and
 * compare three places that have to agree: the box, the record in memory and the byte in the file.
 * A command given while a box has the focus first ends that box's edit, so an emptied box is
 * refilled before anything is written or copied. Message boxes are answered by a reply set up
 * before the key that raises them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "data/layout.h"
#include "data/load.h"
#include "formations/groups.h"
#include "forms/file_system.h"
#include "shell/about.h"
#include "units_window.h"
#include "weapons/weapons.h"

namespace units_test {
namespace {

namespace at = data::offset;
using UnitsCommandsTest = UnitWindow;

TEST_F(UnitsCommandsTest, SaveByButtonAndByMenuClearsTheFlag) {
  open();
  // The two rounds type different costs, so the menu's save cannot pass on the byte that the
  // button's save left.
  for (const bool byMenu : {false, true}) {
    replaceIn(1, byMenu ? "88" : "77");
    ASSERT_EQ(flag(), "1");
    if (byMenu) {
      key(forms::key::alt('i'));
      type("s");
    } else {
      key(forms::key::alt('s'));
    }
    EXPECT_EQ(flag(), "0");
    EXPECT_EQ(byteAt(at::cost(1)), byMenu ? 88 : 77);
  }
}

TEST_F(UnitsCommandsTest, SavingFromTheMenuEndsTheEditOfAnEmptiedBoxFirst) {
  open();
  const std::uint8_t cost = byteAt(at::cost(1));
  ASSERT_NE(cost, 0);
  struct Case {
    const char* name;
    std::function<void()> save;
  };
  // The key cases queue their input, and the pump() after save() works through it in one go, with
  // no check between opening the menu and choosing the item.
  const Case cases[] = {
      {"File menu by its access key",
       [&] {
         term.key(forms::key::alt('i'));
         term.type("s");
       }},
      {"File menu by F10 and arrows",
       [&] {
         term.key(forms::key::F10);
         term.key(forms::key::Down);
         term.key(forms::key::Enter);
       }},
      {"File menu by the mouse", [&] { clickMenuItem(*u, 0, 2); }},
  };
  // Each round ends with the original cost back in the box and the file, so the next one starts
  // from the same state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replaceIn(1, "");
    ASSERT_EQ(text(1), "");
    ASSERT_EQ(flag(), "1");
    c.save();
    pump();
    EXPECT_EQ(text(1), std::to_string(cost)) << "the box is refilled as on leaving it";
    EXPECT_EQ(byteAt(at::cost(1)), cost) << "the file holds what the box shows";
    EXPECT_EQ(unit(1).Cost, cost);
    EXPECT_EQ(flag(), "0");
    EXPECT_EQ(app.focused(), u->Text[1]) << "the focus stays in the box";
  }
}

TEST_F(UnitsCommandsTest, AMenuCommandAppliesTheHeatRuleOfTheBoxItLeaves) {
  open();
  // The AP armour has to be above 1, or the 1 typed as heat armour would need no raising and the
  // test would show nothing.
  const int ap = unit(1).armorVsAp(1);
  ASSERT_GT(ap, 1);
  replaceIn(units::kFirstHeatBox, "1");  // below the AP armour: raised only on leaving
  key(forms::key::alt('i'));
  type("s");
  EXPECT_EQ(text(units::kFirstHeatBox), text(units::kFirstApBox));
  // Compares the bytes in the file, so the raise has to happen before the save writes and not just
  // show in the box afterwards.
  EXPECT_EQ(byteAt(at::armorVsHeat(1, 1)), byteAt(at::armorVsAp(1, 1)));
}

TEST_F(UnitsCommandsTest, AfterACommandTheBoxRefillsWithTheValueTheCommandSaw) {
  open();
  replaceIn(1, "60");
  key(forms::key::alt('i'));
  type("s");
  ASSERT_EQ(byteAt(at::cost(1)), 60);
  // Emptied and left after the save, the box comes back as saved, not as it was on entering.
  key(forms::key::ShiftHome);
  // The focus has not left the box since 60 was typed, so the value remembered for refilling must
  // have been renewed by the save itself.
  key(forms::key::Backspace);
  key(forms::key::Tab);
  EXPECT_EQ(text(1), "60");
  EXPECT_EQ(unit(1).Cost, 60);
}

TEST_F(UnitsCommandsTest, CopyTakesTheRefilledValueOfAnEmptiedBox) {
  open();
  const std::int16_t cost = unit(1).Cost;
  // With equal costs the paste into unit 2 would look right even if nothing had been copied.
  ASSERT_NE(cost, unit(2).Cost);
  replaceIn(1, "");
  edit('c');
  EXPECT_EQ(text(1), std::to_string(cost));
  clickUnitRow(1);
  edit('p');
  EXPECT_EQ(unit(2).Cost, cost);
}

// The help line shows the unsaved changes, and for a moment what a save wrote: until the next
// key, or the next pointer move, whatever saved (a key, the menu or the button's click).
TEST_F(UnitsCommandsTest, TheHelpLineShowsUnsavedChangesAndWhatASaveWrote) {
  open();
  const std::string editing = "Editing: " + forms::shownPath(session.ObDirectory + "OBPZ");
  const std::string saved = "Saved OBPZ and the weapons of all five files.";
  // Reads the caption anew at each call, because the line changes after nearly every step here.
  const auto line = [this] { return u->HelpLabel[units::kEditingLabel]->caption(); };
  EXPECT_EQ(line(), editing);
  replaceIn(1, "77");
  EXPECT_EQ(line(), editing + " (modified)");
  EXPECT_NE(term.screenText().find(editing + " (modified)"), std::string::npos);

  key(forms::key::alt('s'));
  EXPECT_EQ(line(), saved);
  EXPECT_NE(term.screenText().find(saved), std::string::npos);
  key(forms::key::Tab);
  EXPECT_EQ(line(), editing);

  key(forms::key::alt('i'));
  type("s");
  EXPECT_EQ(line(), saved);
  // The two hovers go to different places, so the pointer really moves each time.
  hover(0, 40);
  EXPECT_EQ(line(), editing);

  // A click brings pointer input of its own, and the message has to survive the click that caused
  // it.
  click(*u->Buttons[3]);
  EXPECT_EQ(line(), saved);
  hover(30, 60);
  EXPECT_EQ(line(), editing);

  // An edit right after the save shows as unsaved at once.
  key(forms::key::alt('s'));
  replaceIn(1, "78");
  EXPECT_EQ(line(), editing + " (modified)");
}

// However long the path, the line keeps the file's name and the mark in view.
TEST_F(UnitsCommandsTest, TheHelpLineCutsALongPathAtItsStart) {
  // The two directory names alone take 81 characters with the separator between them, more than
  // the 80 the line may hold.
  const std::filesystem::path deep = dir / std::string(60, 'd') / std::string(20, 'e');
  std::filesystem::create_directories(deep);
  testing_support::writeSampleSet(deep);
  // Set before open(), which loads from it. File names are appended directly, so the path has to
  // end with a slash.
  session.ObDirectory = forms::textFromPath(deep) + "/";
  open();
  replaceIn(1, "77");
  const std::string line = u->HelpLabel[units::kEditingLabel]->caption();
  EXPECT_EQ(line.size(), 80u);
  // The label and the dots take 12 of the 80 characters, which leaves 68 for the end of the path.
  // The 36 checked below, the last directory, the file name and the mark, fit in that.
  EXPECT_EQ(line.substr(0, 12), "Editing: ...");
  EXPECT_TRUE(line.ends_with(forms::shownPath(std::string(20, 'e') + "/OBPZ (modified)"))) << line;
}

TEST_F(UnitsCommandsTest, AFailedSaveKeepsTheFlag) {
  open();
  replaceIn(1, "77");
  // A directory in place of OBUS makes writing that file fail. The edit belongs to another file,
  // yet its byte must stay unwritten too.
  std::filesystem::remove(dir / "OBUS");
  std::filesystem::create_directory(dir / "OBUS");
  std::string shown;
  // Set up before the key, since key() handles the whole command, message box included, before it
  // returns.
  testing_support::answerNextBox(term, shown);
  key(forms::key::alt('s'));
  EXPECT_NE(shown.find("FILE WRITE ERROR!"), std::string::npos);
  EXPECT_EQ(flag(), "1");
  EXPECT_NE(byteAt(at::cost(1)), 77);
}

// Another program's change to any of the five is not overwritten without asking; a new time
// alone is no change.
TEST_F(UnitsCommandsTest, SaveAsksBeforeOverwritingAChangeMadeByAnotherProgram) {
  open();
  replaceIn(1, "77");
  // Patched after open(), so the file on disk differs from what the editor loaded, as if another
  // program had written it.
  patch(at::accuracy(3), 201, "OBJA");
  std::vector<std::string> shown;
  auto answer = [&](int key) { testing_support::answerNextBox(term, shown, key); };
  answer(forms::key::Enter);  // the default: No
  key(forms::key::alt('s'));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("FILE CHANGED!"), std::string::npos);
  EXPECT_NE(shown[0].find("OBJA was changed by another program since it was loaded. Save"),
            std::string::npos)
      << shown[0];
  EXPECT_NE(shown[0].find("anyway?"), std::string::npos);
  // After No, nothing may have been written: the edit is still unsaved and the other program's 201
  // is still in OBJA.
  EXPECT_EQ(flag(), "1");
  EXPECT_NE(byteAt(at::cost(1)), 77);
  EXPECT_EQ(byteAt(at::accuracy(3), "OBJA"), 201);

  answer('y');
  key(forms::key::alt('s'));
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(flag(), "0");
  EXPECT_EQ(byteAt(at::cost(1)), 77);
  // A save writes the weapons to all five files, so the 201 gives way to the accuracy held in the
  // file being edited.
  EXPECT_EQ(byteAt(at::accuracy(3), "OBJA"), byteAt(at::accuracy(3)));

  // What this save wrote is what the next one expects; a touched file has not changed.
  replaceIn(1, "78");
  // A whole hour ahead, so the time differs from the recorded one however coarsely the file system
  // keeps times. The contents stay as saved.
  std::filesystem::last_write_time(
      dir / "OBMA", std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
  answer(forms::key::Enter);
  key(forms::key::alt('s'));
  EXPECT_EQ(shown.back().find("FILE CHANGED!"), std::string::npos);
  EXPECT_EQ(flag(), "0");
  EXPECT_EQ(byteAt(at::cost(1)), 78);
}

TEST_F(UnitsCommandsTest, TheButtonsOpenTheWeaponAndFormationEditorsModally) {
  open();
  bool weaponsUp = false;
  // The editor opened by the key runs inside that key() call, so the click that closes it has to
  // come from this callback. It returns false until the window is up and again once it has
  // clicked, and true when it has supplied input.
  term.whenIdle = [&] {
    if (onTop<weapons::Weapons>() == nullptr || weaponsUp) return false;
    // Stays false unless the new window is the active one, so the check after the key covers more
    // than its being open.
    weaponsUp = app.activeForm() == onTop<weapons::Weapons>();
    const forms::Rect r = onTop<weapons::Weapons>()->Buttons->screenRect();
    term.click(r.row + 1, r.col + 2);
    return true;
  };
  key(forms::key::alt('w'));
  EXPECT_TRUE(weaponsUp);
  // The unit editor is active again, which shows that the click closed the weapon editor before
  // key() returned.
  EXPECT_EQ(app.activeForm(), u);

  bool groupsUp = false;
  term.whenIdle = [&] {
    if (onTop<formations::Groups>() == nullptr || groupsUp) return false;
    groupsUp = app.activeForm() == onTop<formations::Groups>();
    const forms::Rect r = onTop<formations::Groups>()->Command1->screenRect();
    term.click(r.row + 1, r.col + 2);
    return true;
  };
  key(forms::key::alt('f'));
  EXPECT_TRUE(groupsUp);
  EXPECT_EQ(app.activeForm(), u);
  EXPECT_EQ(flag(), "0");
}

TEST_F(UnitsCommandsTest, TheFileMenuShowsTheAboutBoxWithoutHoldingTheEditorAndExits) {
  open();
  key(forms::key::alt('i'));
  type("a");
  ASSERT_NE(state.about, nullptr);
  EXPECT_TRUE(app.isShowing(*state.about));
  // Unit 4's number in the box shows that the click reached the editor while the About box was
  // still open.
  clickUnitRow(3);  // above the About box: the editor still takes input
  EXPECT_EQ(text(0), "4");
  key(forms::key::alt('i'));
  type("x");
  EXPECT_TRUE(app.quitting());
  EXPECT_FALSE(app.isShowing(*u));
}

TEST_F(UnitsCommandsTest, QuitWithoutChangesAsksNothing) {
  open();
  // No answer is set up for a message box, so the quit has to go through on this key alone.
  key(forms::key::alt('q'));
  EXPECT_TRUE(app.quitting());
  EXPECT_FALSE(app.isShowing(*u));
}

}  // namespace
}  // namespace units_test
