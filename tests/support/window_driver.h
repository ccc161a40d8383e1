#pragma once
// A window of the editor on a scripted terminal with recorded tones, driven the way a user
// drives it: typing, keys, clicks, hovering and menu letters. The editors' test fixtures build
// on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/undo.h"
#include "forms/application.h"
#include "forms/term/scripted_terminal.h"
#include "forms/term/tones.h"
#include "shell/program.h"
#include "support/answer_box.h"
#include "support/open_windows.h"

namespace testing_support {

inline constexpr int kBeepFull = 500;
inline constexpr int kBeepRefused = 1000;

class WindowDriver {
 protected:
  WindowDriver()
      : program(term, tones), app(*program.app), session(program.session), state(program.shell) {
    // Every record the history skips as unchanged is proved so in the windows' tests.
    app::History::checkSkips = true;
  }

  void pump() { app.pump(); }
  void type(const std::string& text) {
    term.type(text);
    pump();
  }
  void key(int code) {
    term.key(code);
    pump();
  }
  void click(const forms::Control& control, int col = 0) {
    const forms::Rect r = control.screenRect();
    term.click(r.row, r.col + col);
    pump();
  }
  void hover(int row, int col) {
    term.move(row, col);
    pump();
  }
  void hover(const forms::Control& control) {
    const forms::Rect r = control.screenRect();
    hover(r.row, r.col);
  }
  // Clicks just behind the box's text, so typing appends to it.
  void focusBox(const forms::TextBox& box) {
    click(box, std::min(static_cast<int>(box.text().size()), box.width() - 1));
    ASSERT_EQ(app.focused(), &box);
  }
  // Focuses the box, erases its text and types another (a full box takes no key even over a
  // selection, so the text goes first).
  void replaceText(const forms::TextBox& box, const std::string& text) {
    focusBox(box);
    key(forms::key::ShiftHome);
    key(forms::key::Backspace);
    type(text);
  }
  void undo() { key(app::kUndoKey); }
  void redo() { key(app::kRedoKey); }
  // Clicks a row of a list, scrolling it into view first.
  void clickRow(forms::ListBox& list, int row) {
    list.setTopIndex(row);
    const forms::Rect r = list.screenRect();  // rows start inside the border
    term.click(r.row + 1 + row - list.topIndex(), r.col + 1);
    pump();
    ASSERT_EQ(list.selected(), row);
  }
  // A menu item picked with the mouse: the menu's title, then the item's row (separators
  // count).
  void clickMenuItem(const forms::Form& form, int menu, int item) {
    const forms::Rect title = form.menuTitleRect(menu);
    term.click(title.row, title.col + 1);
    term.click(title.row + 2 + item, title.col + 2);
    pump();
  }
  // An Edit menu command by its access letter.
  void edit(char letter) {
    key(forms::key::alt('e'));
    type(std::string(1, letter));
  }
  // The pitches heard since the last tones.clear(), in order.
  std::vector<int> heard() const {
    std::vector<int> hz;
    for (const auto& t : tones.tones) hz.push_back(t.hz);
    return hz;
  }

  forms::ScriptedTerminal term;
  forms::ToneRecorder tones;
  shell::Program program;
  forms::Application& app;
  app::Session& session;
  shell::ShellState& state;

  units::Units* unitEditor() const { return unitEditorOf(session); }
  template <class W>
  W* onTop() const {
    return onTopOf<W>(app);
  }
};

// What a weapon or formation editor opened on its own sees of the unit editor: a real label
// that shows the run's changes flag, as the unit editor's does.
struct StandInUnits {
  explicit StandInUnits(app::Session& session) : changes(session.changes) { changes.showIn(flag); }
  ~StandInUnits() { changes.stopShowing(flag); }
  StandInUnits(const StandInUnits&) = delete;
  StandInUnits& operator=(const StandInUnits&) = delete;

  app::ChangesFlag& changes;
  forms::Label flag{"ChangesLabel"};
};

}  // namespace testing_support
