#pragma once
// A weapon editor on a scripted terminal over the sample OBPZ, with a small stand-in for the
// unit editor that records its flag, and what closed the window last.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "data/load.h"
#include "data/text.h"
#include "forms/application.h"
#include "forms/term/scripted_terminal.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "support/window_driver.h"
#include "weapons/weapons.h"

namespace weapons_test {

using testing_support::StandInUnits;

class WeaponWindow : public ::testing::Test, protected testing_support::WindowDriver {
 protected:
  WeaponWindow() {
    testing_support::writeSampleSet(dir.path());
    session.tables = data::loadObFile(dir / "OBPZ");
  }

  // Creates and shows the window (loading it); returns it.
  weapons::Weapons& open() {
    auto& window = app.create<weapons::Weapons>(app, session, state.keeps);
    window.onClose = [this](int command) { closed = static_cast<weapons::Closed>(command); };
    app.show(window);
    app.pump();
    w = &window;
    return window;
  }
  void closeWithButton() {
    w->Buttons->press();
    app.pump();
  }

  void focusBox(int i) { WindowDriver::focusBox(*w->Text[i]); }
  void clickRow(int row) { WindowDriver::clickRow(*w->ListWeapons, row); }
  std::string text(int i) const { return w->Text[i]->text(); }
  data::WeaponRecord& weapon(int slot) { return session.tables.weapons[slot]; }
  std::string flag() const { return units.flag.caption(); }

  testing_support::TempDir dir;
  StandInUnits units{session};
  weapons::Weapons* w = nullptr;
  std::optional<weapons::Closed> closed;
};

}  // namespace weapons_test
