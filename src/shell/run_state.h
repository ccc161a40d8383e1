#pragma once
// The run-wide state: what lives from the start of the program to its end, across reloads.
// Created in main and passed by reference; there is no other mutable global state.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/fingerprint.h"
#include "data/tables.h"

namespace forms {
class Application;
class Label;
}  // namespace forms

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

// What the weapon and formation editors need of the unit editor.
class UnitEditorFace {
 public:
  virtual ~UnitEditorFace() = default;
  // The unit editor's unsaved-changes flag ("0" clean, "1" changed).
  virtual forms::Label& changesLabel() = 0;
  // Rebuilds the weapon list and the weapon numbers and names of the shown unit.
  virtual void refreshWeaponSide() = 0;
};

struct RunState {
  explicit RunState(forms::Application& application) : app(application) {}

  forms::Application& app;

  // The chosen OB file: its directory (ending in exactly one "/") and its name. Set only by
  // the open dialog's OK; empty until a file has been chosen.
  std::string ObDirectory;
  std::string ObFileName;
  bool ScreenModeSet = false;
  // Set by the quit command: the program ends through it and says "Bye!".
  bool exitedToDos = false;

  // The open dialog's drive and directory at its last successful OK.
  std::string LastDrive;
  std::string LastDirectory;

  // The record tables of the loaded file, re-created at every load.
  data::Tables tables;
  // What the files of the save held when they were loaded or last saved; none before a load.
  std::optional<data::ObFingerprints> diskFingerprints;

  UnitClipboard unitClipboard;
  WeaponClipboard weaponClipboard;
  FormationClipboard formationClipboard;

  EditorMemory unitsMemory;
  EditorMemory weaponsMemory;
  EditorMemory groupsMemory;

  // The windows while they exist (nullptr otherwise); whether one is showing is the
  // application's to say.
  shell::First* first = nullptr;
  shell::About* about = nullptr;
  units::Units* units = nullptr;
  weapons::Weapons* weapons = nullptr;
  formations::Groups* groups = nullptr;
};
