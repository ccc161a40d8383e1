#pragma once
// Saving the loaded OB file from the editor, with the error shown to the user.

#include "app/run_state.h"

namespace app {

// Writes the units and formations into the loaded file and the weapons into all five OB
// files. On failure shows "FILE WRITE ERROR!" with the reason and returns false; nothing was
// written then. The caller clears its unsaved-changes flag only on success.
bool SaveObFile(RunState& state);

}  // namespace app
