#include "app/save_file.h"

#include "app/read_error.h"
#include "data/save.h"
#include "forms/application.h"
#include "forms/term/end_wait.h"

namespace app {

bool SaveObFile(Session& session) {
  // What this run last read or wrote; a file holding anything else was changed by another
  // program, and the user decides whether the save overwrites it.
  data::ObFingerprints accepted;
  const data::ObFingerprints* expected =
      session.diskFingerprints ? &*session.diskFingerprints : nullptr;
  data::SaveResult result;
  for (;;) {
    {
      // A save cut off by a second signal would be undone, and the edits with it.
      const forms::EndWait saving;
      result = data::saveObFiles(session.tables, session.obDirectoryPath(), session.ObFileName,
                                 expected);
    }
    if (result || result.failure().kind != data::ErrorKind::Changed) break;
    const forms::MessageResult answer = session.app.messageBox(
        "FILE CHANGED!",
        result.failure().detail +
            " was changed by another program since it was loaded. Save anyway?",
        // Enter keeps the other program's change: overwriting it is what must be chosen.
        forms::MessageButtons::YesNoDefaultNo);
    if (answer != forms::MessageResult::Yes) return false;
    accepted = std::move(result.onDisk);
    expected = &accepted;
  }
  if (!result.written.empty()) session.diskFingerprints = std::move(result.written);
  if (result) {
    session.history.markSaved(session.tables);
    return true;
  }
  session.app.messageBox("FILE WRITE ERROR!", saveErrorMessage(result.failure()),
                         forms::MessageButtons::Ok);
  return false;
}

}  // namespace app
