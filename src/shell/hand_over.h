#pragma once
// From the open dialog to the unit editor, once the dialog's OK has found the file usable.

#include "forms/form.h"
#include "shell/shell_state.h"

namespace shell {

// Shows "Please wait while file is loading...", closes the dialog and shows a new unit
// editor (whose load reads the file). On success the start screen closes; when the load
// fails the editor closes and the start screen stays with its menu.
void handOver(ShellState& state, forms::Form& dialog);

}  // namespace shell
