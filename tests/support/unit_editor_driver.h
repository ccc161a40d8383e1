#pragma once
// The real unit editor over a sample set, from which a test opens the weapon or formation
// editor as a user does and acts inside its modal loop.

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "forms/file_system.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "support/window_driver.h"
#include "units/units.h"

namespace testing_support {

class UnitEditorDriver : public WindowDriver {
 protected:
  UnitEditorDriver() {
    writeSampleSet(dir.path());
    session.ObDirectory = forms::textFromPath(dir.path()) + "/";
    session.ObFileName = "OBPZ";
    auto& window = app.create<units::Units>(app, session, state.keeps);
    app.show(window);
    app.pump();
    u = &window;
  }

  // Opens a modal editor with Alt+accessKey and runs the steps inside its modal loop, one each
  // time the loop has handled the input the step before queued. The last step closes it.
  template <class W>
  void inModal(char accessKey, std::deque<std::function<void(W&)>> steps) {
    // Found on top once it opens; a box it shows (Help) may cover it later.
    W* window = nullptr;
    term.whenIdle = [this, &steps, &window] {
      if (window == nullptr) window = onTop<W>();
      if (steps.empty() || window == nullptr || !app.isShowing(*window)) return false;
      auto step = std::move(steps.front());
      steps.pop_front();
      step(*window);
      return true;
    };
    term.key(forms::key::alt(accessKey));
    app.pump();
    term.whenIdle = nullptr;
    ASSERT_TRUE(steps.empty()) << "the window closed before every step ran";
    ASSERT_TRUE(window != nullptr && !app.isShowing(*window)) << "the window is still open";
  }

  // Clicks queued for the loop that runs next (a step inside a modal loop must not pump).
  void queueClick(const forms::Control& control, int col = 0) {
    const forms::Rect r = control.screenRect();
    term.click(r.row, r.col + col);
  }
  void queueClickRow(forms::ListBox& list, int row) {
    list.setTopIndex(row);
    const forms::Rect r = list.screenRect();  // rows start inside the border
    term.click(r.row + 1 + row - list.topIndex(), r.col + 1);
  }

  TempDir dir;
  units::Units* u = nullptr;
};

}  // namespace testing_support
