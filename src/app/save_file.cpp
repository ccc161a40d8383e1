#include "app/save_file.h"

#include "app/read_error.h"
#include "data/save.h"
#include "forms/application.h"
#include "forms/term/end_wait.h"

namespace app {

bool SaveObFile(RunState& state) {
  // What this run last read or wrote; a file holding anything else was changed by another
  // program, and the user decides whether the save overwrites it.
  data::ObFingerprints accepted;
  const data::ObFingerprints* expected =
      state.diskFingerprints ? &*state.diskFingerprints : nullptr;
  data::SaveResult result;
  for (;;) {
    {
      // A save cut off by a second signal would be undone, and the edits with it.
      const forms::EndWait saving;
      result = data::saveObFiles(state.tables, state.ObDirectory, state.ObFileName, expected);
    }
    if (result.changedFile.empty()) break;
    const forms::MessageResult answer = state.app.messageBox(
        "FILE CHANGED!",
        result.changedFile + " was changed by another program since it was loaded. Save anyway?",
        forms::MessageButtons::YesNo);
    if (answer != forms::MessageResult::Yes) return false;
    accepted = std::move(result.onDisk);
    expected = &accepted;
  }
  if (!result.written.empty()) state.diskFingerprints = std::move(result.written);
  if (result) {
    state.history.markSaved(state.tables);
    return true;
  }
  state.app.messageBox("FILE WRITE ERROR!", saveErrorMessage(result), forms::MessageButtons::Ok);
  return false;
}

}  // namespace app
