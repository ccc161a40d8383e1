#pragma once
// The file chosen at the open dialog's OK is read and decoded once: the check loads it into
// the run's tables, and the unit editor's load shows those tables instead of reading again.

#include "app/session.h"
#include "data/ob_names.h"
#include "data/result.h"

namespace app {

// Loads ObDirectory + ObFileName into session.tables as the unit editor's load would, the
// fingerprints of the save's files taken just before, and hands both over to the next load.
// Fails with the error when the file cannot be used; nothing is handed over then and the
// tables are as they were.
data::Status loadChosenFile(Session& session);

// For the unit editor's load: true (once) when the tables of the chosen file were handed over
// for ObDirectory + ObFileName; the fingerprints taken with them become the run's.
bool takeChosenFile(Session& session);

}  // namespace app
