#pragma once
// The unit editor on a scripted terminal over a sample OB set in a temporary directory, driven
// the way a user drives it: typing, Tab, clicks, hovering and menu keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/session.h"
#include "data/layout.h"
#include "forms/application.h"
#include "forms/file_system.h"
#include "forms/term/scripted_terminal.h"
#include "forms/term/tones.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "support/window_driver.h"
#include "units/units.h"

namespace units_test {

inline constexpr int BeepFull = testing_support::kBeepFull;
inline constexpr int BeepRefused = testing_support::kBeepRefused;

class UnitWindow : public ::testing::Test, protected testing_support::WindowDriver {
 protected:
  UnitWindow() {
    testing_support::writeSampleSet(dir.path());
    session.ObDirectory = forms::textFromPath(dir.path()) + "/";
    session.ObFileName = "OBPZ";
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
    auto& window = app.create<units::Units>(app, session, state.keeps);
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
    session.ObFileName = file;
    return open();
  }

  void focusBox(int i) { WindowDriver::focusBox(*u->Text[i]); }
  void replaceIn(int i, const std::string& text) { replaceText(*u->Text[i], text); }
  void clickUnitRow(int row) { clickRow(*u->ListUnits, row); }

  std::string text(int i) const { return u->Text[i]->text(); }
  std::string flag() const { return u->ChangesLabel->caption(); }
  data::UnitRecord& unit(int slot) { return session.tables.units[slot]; }

  testing_support::TempDir dir;
  units::Units* u = nullptr;
};

}  // namespace units_test
