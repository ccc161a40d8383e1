#pragma once
// A weapon editor on a scripted terminal over the sample OBPZ, with a small stand-in for the
// unit editor that records its flag and counts the refreshes of its weapon side.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/load.h"
#include "data/text.h"
#include "forms/application.h"
#include "forms/term/scripted_terminal.h"
#include "shell/run_state.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "weapons/weapons.h"

namespace weapons_test {

struct RecordedTones : forms::ToneSink {
  std::vector<int> hz;
  void tone(int frequency, float) override { hz.push_back(frequency); }
};

struct StandInUnits : UnitEditorFace {
  forms::Label flag{"ChangesLabel"};
  int refreshes = 0;
  StandInUnits() { flag.setCaption("0"); }
  forms::Label& changesLabel() override { return flag; }
  void refreshWeaponSide() override { ++refreshes; }
};

class WeaponWindow : public ::testing::Test {
 protected:
  WeaponWindow() {
    testing_support::writeSampleSet(dir.path());
    state.tables = data::loadObFile(dir / "OBPZ");
  }

  // Creates and shows the window (loading it); returns it.
  weapons::Weapons& open() {
    auto& window = app.create<weapons::Weapons>(app, state, units);
    app.show(window);
    app.pump();
    w = &window;
    return window;
  }
  void closeWithButton() {
    w->Buttons->press();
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
  void hover(const forms::Control& control) {
    const forms::Rect r = control.screenRect();
    term.move(r.row, r.col);
    pump();
  }
  // Clicks just behind the box's text, so typing appends to it.
  void focusBox(int i) {
    const forms::TextBox& box = *w->Text[i];
    click(box, std::min(static_cast<int>(box.text().size()), box.width() - 1));
    ASSERT_EQ(app.focused(), &box);
  }
  void clickRow(int row) {
    forms::ListBox& list = *w->ListWeapons;
    list.setTopIndex(row);
    const forms::Rect r = list.screenRect();  // rows start inside the border
    term.click(r.row + 1 + row - list.topIndex(), r.col + 1);
    pump();
    ASSERT_EQ(w->ListWeapons->selected(), row);
  }
  // An Edit menu command by its access letter.
  void edit(char letter) {
    key(forms::key::alt('e'));
    type(std::string(1, letter));
  }
  std::string text(int i) const { return w->Text[i]->text(); }
  data::WeaponRecord& weapon(int slot) { return state.tables.weapons[slot]; }
  std::string flag() const { return units.flag.caption(); }

  testing_support::TempDir dir;
  forms::ScriptedTerminal term;
  RecordedTones tones;
  forms::Application app{term, tones};
  RunState state{app};
  StandInUnits units;
  weapons::Weapons* w = nullptr;
};

}  // namespace weapons_test
