#pragma once
// Unsaved changes that outlive a hang-up: kept in a recovery copy when the program is made to
// end, and offered back at the open dialog's next OK on that file.

#include "forms/form.h"
#include "shell/shell_state.h"

namespace shell {

// The program is made to end: keeps the unsaved changes, if there are any, in a recovery copy
// (never over the OB files) and notes where in state.endNote. Asks nothing.
void keepUnsavedChanges(ShellState& state);

// The open dialog's hand-over, after a successful OK: when changes to the chosen file were
// kept, asks whether to restore them (Yes: the editor shows them as unsaved changes; No: the
// file as it is); either way the copy is removed once answered.
void handOverOfferingRecovery(ShellState& state, forms::Form& dialog);

}  // namespace shell
