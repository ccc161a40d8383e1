// The unit editor's keys, for its Help box (F1).

#include "units/units.h"

namespace units {

namespace {

// clang-format off
constexpr app::KeyHelp kKeys[] = {
  {"Number box",        "type a unit's number, 1 to 249, to show that unit"},
  {"Unit list",         "a click or the arrows show a unit; that is no edit"},
  {"Number boxes",      "digits only, up to 254; Unit Name: 15 characters"},
  {"Any edit",          "goes into the unit at once and counts as unsaved"},
  {"Alt+S, Save",       "writes this file and the weapons of all five"},
  {"Alt+L, Load",       "another file; asks to save unsaved changes first"},
  {"Alt+Q, Quit",       "ends; asks to save unsaved changes first"},
  {"Alt+W, Weapons",    "the weapon editor; its edits count as unsaved"},
  {"Alt+F, Formations", "the formation editor; its edits count on closing"},
  {"Alt+I",             "File menu: Open, Save, Exit, About"},
  {"Alt+E",             "Edit menu: Copy, Paste, Delete Unit, Undo, Redo"},
  {"Alt+Backspace",     "Undo the last change, in any editor; Ctrl+Y: Redo"},
  {"Ctrl+F, F3",        "Find a unit by part of its name; F3: the next one"},
  {"Ctrl+U",            "Used By: the units carrying the focused weapon"},
  {"Alt+E, F",          "In Formations: the formations that hold the unit"},
};
// clang-format on

}  // namespace

// Hands out a reference, so kHelp is static: an automatic object would be gone before the caller
// could read it. Being constexpr, it is built from constants alone, so nothing runs on the first
// call and the order in which sources are initialised does not matter. The key table is passed as
// a whole array, so a row added to kKeys needs no count changed here.
const app::WindowHelp& unitsHelp() {
  static constexpr app::WindowHelp kHelp{"Unit editor", kKeys};
  return kHelp;
}

}  // namespace units
