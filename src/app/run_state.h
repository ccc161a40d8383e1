#pragma once
// The run-wide state: what lives from the start of the program to its end, across reloads.
// Created in main and passed by reference; there is no other mutable global state.

#include <array>
#include <cstdint>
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
}

// The windows of the run, known here by name only.
namespace shell {
class First;
class About;
}  // namespace shell
namespace units {
class Units;
}
namespace weapons {
class Weapons;
}
namespace formations {
class Groups;
}

namespace app {

// A clipboard text before anything was copied: 15 NUL characters (numeric value 0).
inline std::string emptyClipText() {
  return std::string(15, '\0');
}

// The texts of the unit editor's boxes Text(1)..Text(37) (index 0 unused: the number box is
// never copied) and the positions of ListCombo(0)..ListCombo(3).
struct UnitClipboard {
  std::array<std::string, 38> texts;
  std::array<std::int16_t, 4> positions{};
  UnitClipboard() { texts.fill(emptyClipText()); }
};

// The weapon editor's boxes Text(1)..Text(13) (index 0 unused).
struct WeaponClipboard {
  std::array<std::string, 14> texts;
  WeaponClipboard() { texts.fill(emptyClipText()); }
};

// The formation editor's boxes Text(1)..Text(11) (index 0 unused) and its four drop-downs.
struct FormationClipboard {
  std::array<std::string, 12> texts;
  std::array<std::int16_t, 4> positions{};
  FormationClipboard() { texts.fill(emptyClipText()); }
};

// Per editor: the text a box had when it last gained the focus, and that box's index.
struct EditorMemory {
  std::string savedText;
  int lastBox = 0;
};

// A file the open dialog's OK has read into the tables, with what the save's files held then.
struct ChosenFile {
  std::string path;
  data::ObFingerprints fingerprints;
};

struct RunState {
  RunState(forms::Application& application, Commands& shellCommands)
      : app(application), commands(shellCommands) {}

  forms::Application& app;
  // Quit, reload, About and Help, as the shell carries them out.
  Commands& commands;

  // The chosen OB file: its directory (ending in exactly one "/") and its name. Set only by
  // the open dialog's OK; empty until a file has been chosen.
  std::string ObDirectory;
  std::string ObFileName;
  bool ScreenModeSet = false;
  // Set by the quit command: the program ends through it and says "Bye!".
  bool exitedToDos = false;

  // The open dialog's drive and directory at its last successful OK (before the first one,
  // where the command line pointed it, if it did).
  std::string LastDrive;
  std::string LastDirectory;
  // The file named on the command line: the first open dialog opens it at once, as its OK.
  std::string fileToOpen;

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
  // Set when the program was made to end: where its unsaved changes were kept, or why they
  // could not be. The terminal is left with this line.
  std::string endNote;
  // Whether the tables hold changes not yet saved; the unit editor shows it in its
  // ChangesLabel.
  ChangesFlag changes;
  // The steps the user can undo and redo in the loaded file; a new one at every load.
  History history;
  // What the files of the save held when they were loaded or last saved; none before a load.
  std::optional<data::ObFingerprints> diskFingerprints;

  UnitClipboard unitClipboard;
  WeaponClipboard weaponClipboard;
  FormationClipboard formationClipboard;

  EditorMemory unitsMemory;
  EditorMemory weaponsMemory;
  EditorMemory groupsMemory;

  // The windows while they exist; whether one is showing is the application's to say.
  OpenWindow<shell::First> first;
  OpenWindow<shell::About> about;
  OpenWindow<units::Units, UnitEditorFace> units;
  OpenWindow<weapons::Weapons> weapons;
  OpenWindow<formations::Groups> groups;
};

}  // namespace app
