#pragma once
// Saving the loaded OB file from the editor, with the error shown to the user.

#include "app/session.h"

namespace app {

// Writes the units and formations into the loaded file and the weapons into all five OB
// files. On failure shows "FILE WRITE ERROR!" with the reason and returns false; nothing was
// written then. On success the history takes these tables as the saved ones; the caller clears
// its unsaved-changes flag only then.
bool SaveObFile(Session& session);

}  // namespace app
