#include "app/chosen_file.h"

#include <utility>

#include "data/fingerprint.h"

namespace app {

std::optional<data::ObFileError> loadChosenFile(RunState& state) {
  state.chosenFile.reset();
  ChosenFile chosen{state.ObDirectory + state.ObFileName, {}};
  try {
    state.loader.load(chosen.path, state.tables);
    // The chosen file's own fingerprint is of the very bytes loaded, so any later change to it
    // is asked about at the save.
    chosen.fingerprints =
        data::readObFingerprints(state.ObDirectory, state.ObFileName, state.loader.bytes());
  } catch (const data::ObFileError& e) {
    return e;
  }
  state.chosenFile = std::move(chosen);
  return std::nullopt;
}

bool takeChosenFile(RunState& state) {
  std::optional<ChosenFile> chosen = std::exchange(state.chosenFile, std::nullopt);
  if (!chosen || chosen->path != state.ObDirectory + state.ObFileName) return false;
  state.diskFingerprints = std::move(chosen->fingerprints);
  return true;
}

}  // namespace app
