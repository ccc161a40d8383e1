#include "shell/recovery.h"

#include <ctime>
#include <vector>

#include "app/read_error.h"
#include "data/recovery.h"
#include "data/save.h"
#include "forms/application.h"
#include "shell/hand_over.h"

namespace shell {

namespace {

data::RecoveryPlaces placesFor(const app::RunState& state) {
  return data::recoveryPlaces(state.ObDirectory, data::userStateRoot());
}

bool showing(const app::RunState& state, const forms::Form* window) {
  return window != nullptr && state.app.isShowing(*window);
}

}  // namespace

void keepUnsavedChanges(app::RunState& state) {
  if (!showing(state, state.units.form()) || !state.units.face()->hasUnsavedChanges()) return;
  std::vector<data::ObFileImage> images;
  const data::SaveResult built =
      data::buildObFileImages(state.tables, state.ObDirectory, state.ObFileName, images);
  if (!built) {
    // Something of the five went away since the load: the loaded file is enough to restore.
    auto loaded = data::loadedFileImage(state.tables, state.ObDirectory, state.ObFileName);
    if (!loaded) {
      state.endNote = "The unsaved changes could not be kept: " + built.error;
      return;
    }
    images.assign(1, std::move(*loaded));
  }
  // What the changes were made to: the file as loaded or last saved by this run.
  std::optional<data::Fingerprint> loaded;
  if (state.diskFingerprints) {
    if (auto it = state.diskFingerprints->find(state.ObFileName);
        it != state.diskFingerprints->end()) {
      loaded = it->second;
    }
  }
  const data::RecoveryWritten written =
      data::writeRecovery(placesFor(state), state.ObDirectory, state.ObFileName, images,
                          data::recoveryTime(std::time(nullptr)), loaded);
  state.endNote = written.ok ? "The unsaved changes to " + state.ObFileName + " were kept in " +
                                   written.place.string() + "."
                             : "The unsaved changes could not be kept: " + written.error;
}

void handOverOfferingRecovery(app::RunState& state, forms::Form& dialog) {
  forms::Application& app = state.app;
  const data::RecoveryPlaces places = placesFor(state);
  data::cleanRecoveryLeftovers(places);
  const std::optional<data::Recovery> found =
      data::findRecovery(places, state.ObDirectory, state.ObFileName);
  if (!found) {
    handOver(state, dialog);
    return;
  }
  // The file as the OK has just read it: changes made to other contents would be applied to
  // data they were never meant for, so then the question says so and No is the default.
  bool unchanged = false;
  if (state.chosenFile) {
    const auto it = state.chosenFile->fingerprints.find(state.ObFileName);
    unchanged =
        it != state.chosenFile->fingerprints.end() && data::fileUnchangedSince(*found, it->second);
  }
  const std::string recovered =
      "Unsaved changes from " + found->saved + " to " + found->fileName + " were recovered";
  const forms::MessageResult answer =
      unchanged ? app.messageBox("UNSAVED CHANGES!", recovered + ". Restore them?",
                                 forms::MessageButtons::YesNo)
                : app.messageBox("UNSAVED CHANGES!",
                                 recovered + ", but " + found->fileName +
                                     " has changed since. Restore them anyway?",
                                 forms::MessageButtons::YesNoDefaultNo);
  // Made to end while asking: the copy stays for the next time.
  if (app.quitting()) return;
  if (answer == forms::MessageResult::Yes) {
    try {
      state.restoredTables = data::loadRecovery(*found);
    } catch (const data::ObFileError& error) {
      // Kept for a look by hand; the file opens as it is.
      app.messageBox("FILE READ ERROR!", app::readErrorMessage(error), forms::MessageButtons::Ok);
      handOver(state, dialog);
      return;
    }
  }
  if (answer != forms::MessageResult::Yes) data::removeRecovery(*found);
  handOver(state, dialog);
  state.restoredTables.reset();
  if (answer == forms::MessageResult::Yes && showing(state, state.units.form())) {
    data::removeRecovery(*found);
  }
}

}  // namespace shell
