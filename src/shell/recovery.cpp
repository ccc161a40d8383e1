#include "shell/recovery.h"

#include <ctime>
#include <vector>

#include "app/read_error.h"
#include "data/recovery.h"
#include "data/save.h"
#include "forms/application.h"
#include "forms/file_system.h"
#include "shell/hand_over.h"

namespace shell {

namespace {

data::RecoveryPlaces placesFor(const ShellState& state) {
  return data::recoveryPlaces(state.session.obDirectoryPath(), data::userStateRoot());
}

bool showing(const ShellState& state, const forms::Form* window) {
  return window != nullptr && state.app.isShowing(*window);
}

}  // namespace

void keepUnsavedChanges(ShellState& state) {
  if (!state.session.hasUnsavedChanges()) return;
  data::Result<std::vector<data::ObFileImage>> built = data::buildObFileImages(
      state.session.tables, state.session.obDirectoryPath(), state.session.ObFileName);
  std::vector<data::ObFileImage> images;
  if (built) {
    images = std::move(built).value();
  } else {
    // Something of the five went away since the load: the loaded file is enough to restore.
    data::Result<data::ObFileImage> loaded = data::loadedFileImage(
        state.session.tables, state.session.obDirectoryPath(), state.session.ObFileName);
    if (!loaded) {
      state.endNote = "The unsaved changes could not be kept: " + built.error().text();
      return;
    }
    images.push_back(std::move(loaded).value());
  }
  // What the changes were made to: the file as loaded or last saved by this run.
  std::optional<data::Fingerprint> loaded;
  if (state.session.diskFingerprints) {
    if (auto it = state.session.diskFingerprints->find(state.session.ObFileName);
        it != state.session.diskFingerprints->end()) {
      loaded = it->second;
    }
  }
  const data::Result<std::filesystem::path> written = data::writeRecovery(
      placesFor(state), state.session.obDirectoryPath(), state.session.ObFileName, images,
      data::recoveryTime(std::time(nullptr)), loaded);
  state.endNote = written ? "The unsaved changes to " + state.session.ObFileName +
                                " were kept in " + forms::shownPath(written.value()) + "."
                          : "The unsaved changes could not be kept: " + written.error().text();
}

void handOverOfferingRecovery(ShellState& state, forms::Form& dialog) {
  forms::Application& app = state.app;
  const data::RecoveryPlaces places = placesFor(state);
  data::cleanRecoveryLeftovers(places);
  const std::optional<data::Recovery> found =
      data::findRecovery(places, state.session.obDirectoryPath(), state.session.ObFileName);
  if (!found) {
    handOver(state, dialog);
    return;
  }
  // The file as the OK has just read it: changes made to other contents would be applied to
  // data they were never meant for, so then the question says so and No is the default.
  bool unchanged = false;
  if (state.session.chosenFile) {
    const auto it = state.session.chosenFile->fingerprints.find(state.session.ObFileName);
    unchanged = it != state.session.chosenFile->fingerprints.end() &&
                data::fileUnchangedSince(*found, it->second);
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
      state.session.restoredTables = data::loadRecovery(*found);
    } catch (const data::ObFileError& error) {
      // Kept for a look by hand; the file opens as it is.
      app.messageBox("FILE READ ERROR!", app::readErrorMessage(error), forms::MessageButtons::Ok);
      handOver(state, dialog);
      return;
    }
  }
  if (answer != forms::MessageResult::Yes) data::removeRecovery(*found);
  handOver(state, dialog);
  state.session.restoredTables.reset();
  if (answer == forms::MessageResult::Yes && showing(state, state.session.editingWindow.form())) {
    data::removeRecovery(*found);
  }
}

}  // namespace shell
