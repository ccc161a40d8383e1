// The formation editor's keys, for its Help box (F1).

#include "formations/groups.h"

namespace formations {

namespace {

// clang-format off
constexpr app::KeyHelp kKeys[] = {
  {"Number box",        "type a formation's number, 1 to 199, to show it"},
  {"Formation list",    "a click or the arrows show a formation"},
  {"Unit 1 to Unit 10", "the member units' numbers; their names show beside"},
  {"Unit list",         "the units of the file, to look up their numbers"},
  {"Number boxes",      "digits only, up to 254; more is refused with a beep"},
  {"Group Name",        "up to 15 characters"},
  {"Any edit",          "goes into the formation at once"},
  {"Alt+C, Close",      "back; edits made here then count as unsaved"},
  {"Alt+F",             "File menu: Close"},
  {"Alt+E",             "Edit menu: Copy, Paste, Delete; Undo and Redo"},
  {"Alt+Backspace",     "Undo: takes back the last change, in any editor"},
  {"Ctrl+Y",            "Redo: makes the change undone last again"},
  {"Ctrl+F, F3",        "Find a formation by part of its name; F3: next"},
  {"Alt+E, M",          "Show Member: the focused member in the unit editor"},
};
// clang-format on

}  // namespace

// Groups::wireEvents hands this to wireControls together with the formation list and the hover
// controls. The key table is text only: a key or limit changed in the editor's rules has to be
// changed in kKeys as well.
const app::WindowHelp& groupsHelp() {
  // Static, because the function returns a reference: a plain local would be gone by the time the
  // caller reads it.
  static constexpr app::WindowHelp kHelp{"Formation editor", kKeys};
  return kHelp;
}

}  // namespace formations
