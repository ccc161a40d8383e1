#pragma once
// The unit editor on a scripted terminal over a sample OB set in a temporary directory, driven
// the way a user drives it: typing, Tab, clicks, hovering and menu keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/layout.h"
#include "forms/application.h"
#include "forms/term/scripted_terminal.h"
#include "forms/term/tones.h"
#include "shell/run_state.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "units/units.h"

namespace units_test {

inline constexpr int BeepFull = 500;
inline constexpr int BeepRefused = 1000;

class UnitWindow : public ::testing::Test {
 protected:
  UnitWindow() {
    testing_support::writeSampleSet(dir.path());
    state.ObDirectory = dir.path().string() + "/";
    state.ObFileName = "OBPZ";
  }

  // Sets bytes of the OB file before it is opened.
  void patch(std::size_t offset, std::uint8_t value, const std::string& file = "OBPZ") {
    testing_support::Bytes bytes = testing_support::readBytes(dir / file);
    bytes.at(offset) = value;
    testing_support::writeBytes(dir / file, bytes);
  }
  std::uint8_t byteAt(std::size_t offset, const std::string& file = "OBPZ") const {
    return testing_support::readBytes(dir / file).at(offset);
  }

  // Creates and shows the window, which loads the file.
  units::Units& open() {
    auto& window = app.create<units::Units>(app, state);
    app.show(window);
    app.pump();
    u = &window;
    tones.clear();
    return window;
  }
  // Closes the window as a reload does and opens another file in a new one.
  units::Units& reopen(const std::string& file) {
    app.close(*u);
    app.pump();
    state.ObFileName = file;
    return open();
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
    const forms::TextBox& box = *u->Text[i];
    click(box, std::min(static_cast<int>(box.text().size()), box.width() - 1));
    ASSERT_EQ(app.focused(), &box);
  }
  // Focuses the box, erases its text and types another (a full box takes no key even over a
  // selection, so the text goes first).
  void replaceIn(int i, const std::string& text) {
    focusBox(i);
    key(forms::key::ShiftHome);
    key(forms::key::Backspace);
    type(text);
  }
  // Clicks a row of the unit list, scrolling it into view first.
  void clickUnitRow(int row) {
    forms::ListBox& list = *u->ListUnits;
    list.setTopIndex(row);
    const forms::Rect r = list.screenRect();  // rows start inside the border
    term.click(r.row + 1 + row - list.topIndex(), r.col + 1);
    pump();
    ASSERT_EQ(u->ListUnits->selected(), row);
  }
  // An Edit menu command by its access letter.
  void edit(char letter) {
    key(forms::key::alt('e'));
    type(std::string(1, letter));
  }
  std::vector<int> heard() const {
    std::vector<int> hz;
    for (const auto& t : tones.tones) hz.push_back(t.hz);
    return hz;
  }

  std::string text(int i) const { return u->Text[i]->text(); }
  std::string flag() const { return u->ChangesLabel->caption(); }
  data::UnitRecord& unit(int slot) { return state.tables.units[slot]; }

  testing_support::TempDir dir;
  forms::ScriptedTerminal term;
  forms::ToneRecorder tones;
  forms::Application app{term, tones};
  RunState state{app};
  units::Units* u = nullptr;
};

}  // namespace units_test
