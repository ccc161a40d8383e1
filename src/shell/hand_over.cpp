#include "shell/hand_over.h"

#include "forms/application.h"
#include "shell/first.h"
#include "units/units.h"

namespace shell {

void handOver(ShellState& state, forms::Form& dialog) {
  forms::Application& app = state.app;
  First* first = state.first;
  if (first != nullptr) first->Label2->setVisible(true);
  app.close(dialog);
  // The load runs inside show(); the line must be on the screen before it starts.
  app.refresh();
  units::Units& units = app.create<units::Units>(app, state.session, state.keeps);
  app.show(units);
  // Whatever the load did not take is stale from here on.
  state.session.chosenFile.reset();
  if (units.loadFailed()) {
    // The editor has told the user why; back to the start screen and its menu.
    app.close(units);
    if (first != nullptr) first->Label2->setVisible(false);
    return;
  }
  if (first != nullptr && app.isShowing(*first)) app.close(*first);
}

}  // namespace shell
