#pragma once
// A formation editor on a scripted terminal over the sample OBPZ, with a small stand-in for
// the unit editor that holds its flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/load.h"
#include "formations/groups.h"
#include "forms/application.h"
#include "forms/term/scripted_terminal.h"
#include "shell/run_state.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace formations_test {

struct RecordedTones : forms::ToneSink {
  std::vector<int> hz;
  void tone(int frequency, float) override { hz.push_back(frequency); }
};

struct StandInUnits : UnitEditorFace {
  forms::Label flag{"ChangesLabel"};
  StandInUnits() { flag.setCaption("0"); }
  forms::Label& changesLabel() override { return flag; }
  void refreshWeaponSide() override {}
};

inline constexpr int kFull = 500;
inline constexpr int kRefused = 1000;

class GroupsWindow : public ::testing::Test {
 protected:
  GroupsWindow() {
    testing_support::writeSampleSet(dir.path());
    state.tables = data::loadObFile(dir / "OBPZ");
  }

  // Creates and shows the window (running its load steps).
  formations::Groups& open() {
    auto& window = app.create<formations::Groups>(app, state, units);
    app.show(window);
    app.pump();
    w = &window;
    return window;
  }
  void closeWithButton() {
    w->Command1->press();
    app.pump();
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
  // Clicks just behind the box's text, so typing appends to it.
  void focusBox(int i) {
    const forms::TextBox& box = *w->Text[i];
    click(box, std::min(static_cast<int>(box.text().size()), box.width() - 1));
    ASSERT_EQ(app.focused(), &box);
  }
  // Selects a formation as the user does, by clicking its row.
  void clickRow(int row) {
    w->ListGroups->setTopIndex(row);
    const forms::Rect r = w->ListGroups->screenRect();  // rows start inside the border
    term.click(r.row + 1 + row - w->ListGroups->topIndex(), r.col + 1);
    pump();
    ASSERT_EQ(w->ListGroups->selected(), row);
  }
  // Opens drop-down j with a click and picks entry q with the keyboard.
  void pickEntry(int j, int q) {
    click(*w->ListCombo[j]);
    ASSERT_TRUE(w->ListCombo[j]->isOpen());
    key(forms::key::Home);
    for (int i = 0; i < q; ++i) key(forms::key::Down);
    key(forms::key::Enter);
    ASSERT_EQ(w->ListCombo[j]->selected(), q);
  }
  // An Edit menu command by its access letter.
  void edit(char letter) {
    key(forms::key::alt('e'));
    type(std::string(1, letter));
  }
  // n glyphs of the last presented screen from a cell on.
  std::string screenCells(int row, int col, int n) const {
    std::string out;
    for (int c = col; c < col + n; ++c) out += static_cast<char>(term.lastGrid().at(row, c).glyph);
    return out;
  }
  std::string text(int i) const { return w->Text[i]->text(); }
  std::string memberLabel(int place) const { return w->HelpLabel[16 + place]->caption(); }
  std::string changes() const { return w->ChangesLabel->caption(); }
  data::FormationRecord& formation(int slot) { return state.tables.formations[slot]; }
  data::UnitRecord& unit(int slot) { return state.tables.units[slot]; }
  std::string flag() const { return units.flag.caption(); }

  testing_support::TempDir dir;
  forms::ScriptedTerminal term;
  RecordedTones tones;
  forms::Application app{term, tones};
  RunState state{app};
  StandInUnits units;
  formations::Groups* w = nullptr;
};

}  // namespace formations_test
