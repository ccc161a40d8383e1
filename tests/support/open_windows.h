#pragma once
// Finding the editor windows a test drives: the unit editor while it exists, and the window on
// top when it is of a given class.

#include "app/session.h"
#include "forms/application.h"
#include "units/units.h"

namespace testing_support {

inline units::Units* unitEditorOf(const app::Session& session) {
  return dynamic_cast<units::Units*>(session.editingWindow.form());
}

template <class W>
W* onTopOf(const forms::Application& app) {
  return dynamic_cast<W*>(app.activeForm());
}

}  // namespace testing_support
