#pragma once
// The editing session: the chosen file, its record tables, the loader, the undo history, the
// changes flag and the fingerprints, and the hand-over of a chosen or restored file. It lives
// from the start of the program to its end, across reloads; created in main and passed by
// reference. The shell's own state and each editor's memory live elsewhere, with their owners.

#include <filesystem>
#include <optional>
#include <string>

#include "app/changes_flag.h"
#include "app/commands.h"
#include "app/history.h"
#include "app/open_window.h"
#include "data/fingerprint.h"
#include "data/load.h"
#include "data/tables.h"

namespace forms {
class Application;
class Form;
}  // namespace forms

namespace app {

// A file the open dialog's OK has read into the tables, with what the save's files held then.
struct ChosenFile {
  std::string path;
  data::ObFingerprints fingerprints;
};

class Session {
 public:
  Session(forms::Application& application, Commands& shellCommands)
      : app(application), commands(shellCommands) {}

  // Is anything unsaved? Only while a window edits the loaded file: the run's flag, or the
  // changes a window holds until it closes. Quit, reload and the recovery copy all ask this.
  bool hasUnsavedChanges() const;

  // A window that keeps its changes apart until it closes (the formation editor) lends its
  // flag while it shows; it takes it back when it goes.
  void holdChanges(const forms::Form& window, const ChangesFlag& flag);
  void releaseChanges(const forms::Form& window);

  forms::Application& app;
  // Quit, reload, About and Help, as the shell carries them out.
  Commands& commands;

  // The chosen OB file: its directory (ending in exactly one "/") and its name. Set only by
  // the open dialog's OK; empty until a file has been chosen.
  std::string ObDirectory;
  std::string ObFileName;
  // The same as paths: the names are UTF-8 text, which a path made from a plain string would
  // read in another code page on Windows.
  std::filesystem::path obDirectoryPath() const;
  std::filesystem::path obFilePath() const;

  // The record tables of the loaded file, overwritten whole at every load.
  data::Tables tables;
  // Reads every load of the run through one buffer.
  data::ObLoader loader;
  // Set by the open dialog's OK when it has loaded the chosen file into `tables`; taken by the
  // unit editor's load (chosen_file.h).
  std::optional<ChosenFile> chosenFile;
  // Kept changes the user chose to restore at the open dialog's OK: the unit editor's load
  // takes them in place of the file's own data, as unsaved changes.
  std::optional<data::Tables> restoredTables;
  // Whether the tables hold changes not yet saved; the unit editor shows it in its
  // ChangesLabel.
  ChangesFlag changes;
  // The steps the user can undo and redo in the loaded file; a new one at every load.
  History history;
  // What the files of the save held when they were loaded or last saved; none before a load.
  std::optional<data::ObFingerprints> diskFingerprints;

  // The window the loaded file is edited in (the unit editor) while it exists.
  OpenWindow<forms::Form> editingWindow;
  // Set by the weapon or formation editor as it closes to show a unit in the unit editor
  // (Used By, Show Member); the unit editor takes it once that window has closed.
  std::optional<int> unitToShow;

 private:
  const forms::Form* changesHolder_ = nullptr;
  const ChangesFlag* heldChanges_ = nullptr;
};

}  // namespace app
