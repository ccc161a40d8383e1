#pragma once
// A formation editor on a scripted terminal over the sample OBPZ, with a small stand-in for
// the unit editor that holds its flag, and what closed the window last.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "data/load.h"
#include "formations/groups.h"
#include "forms/application.h"
#include "forms/term/scripted_terminal.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "support/window_driver.h"

namespace formations_test {

using testing_support::StandInUnits;

inline constexpr int kFull = testing_support::kBeepFull;
inline constexpr int kRefused = testing_support::kBeepRefused;

class GroupsWindow : public ::testing::Test, protected testing_support::WindowDriver {
 protected:
  GroupsWindow() {
    testing_support::writeSampleSet(dir.path());
    session.tables = data::loadObFile(dir / "OBPZ");
  }

  // Creates and shows the window (running its load steps).
  formations::Groups& open() {
    auto& window = app.create<formations::Groups>(app, session, state.keeps);
    window.onClose = [this](int command) { closed = static_cast<formations::Closed>(command); };
    app.show(window);
    app.pump();
    w = &window;
    return window;
  }
  void closeWithButton() {
    w->Command1->press();
    app.pump();
  }

  void focusBox(int i) { WindowDriver::focusBox(*w->Text[i]); }
  // Selects a formation as the user does, by clicking its row.
  void clickRow(int row) { WindowDriver::clickRow(*w->ListGroups, row); }
  // Opens drop-down j with a click and picks entry q with the keyboard.
  void pickEntry(int j, int q) {
    click(*w->ListCombo[j]);
    ASSERT_TRUE(w->ListCombo[j]->isOpen());
    key(forms::key::Home);
    for (int i = 0; i < q; ++i) key(forms::key::Down);
    key(forms::key::Enter);
    ASSERT_EQ(w->ListCombo[j]->selected(), q);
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
  data::FormationRecord& formation(int slot) { return session.tables.formations[slot]; }
  data::UnitRecord& unit(int slot) { return session.tables.units[slot]; }
  std::string flag() const { return units.flag.caption(); }

  testing_support::TempDir dir;
  StandInUnits units{session};
  formations::Groups* w = nullptr;
  // What closed the window last: the unit editor takes its changes over after AfterChange.
  std::optional<formations::Closed> closed;
};

}  // namespace formations_test
