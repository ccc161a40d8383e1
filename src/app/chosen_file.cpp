#include "app/chosen_file.h"

#include <utility>

#include "data/fingerprint.h"

namespace app {

data::Status loadChosenFile(Session& session) {
  session.chosenFile.reset();
  ChosenFile chosen{session.ObDirectory + session.ObFileName, {}};
  try {
    session.loader.load(session.obFilePath(), session.tables);
    // The chosen file's own fingerprint is of the very bytes loaded, so any later change to it
    // is asked about at the save.
    chosen.fingerprints = data::readObFingerprints(session.obDirectoryPath(), session.ObFileName,
                                                   session.loader.bytes());
  } catch (const data::ObFileError& e) {
    return e.error();
  }
  session.chosenFile = std::move(chosen);
  return {};
}

bool takeChosenFile(Session& session) {
  std::optional<ChosenFile> chosen = std::exchange(session.chosenFile, std::nullopt);
  if (!chosen || chosen->path != session.ObDirectory + session.ObFileName) return false;
  session.diskFingerprints = std::move(chosen->fingerprints);
  return true;
}

}  // namespace app
