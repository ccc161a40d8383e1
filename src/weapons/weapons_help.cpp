// The weapon editor's keys, for its Help box (F1).

#include "weapons/weapons.h"

namespace weapons {

namespace {

// clang-format off
constexpr app::KeyHelp kKeys[] = {
  {"Number box",    "type a weapon's number, 1 to 249, to show it"},
  {"Weapon list",   "a click or the arrows show a weapon"},
  {"Number boxes",  "digits only, up to 254; more is refused with a beep"},
  {"Weapon Name",   "up to 15 characters"},
  {"Any edit",      "goes into the weapon at once and counts as unsaved"},
  {"Saving",        "in the unit editor: weapons go into all five files"},
  {"Alt+C, Close",  "back to the unit editor"},
  {"Alt+F",         "File menu: Close"},
  {"Alt+E",         "Edit menu: Copy, Paste, Delete Weapon, Undo, Redo"},
  {"Alt+Backspace", "Undo: takes back the last change, in any editor"},
  {"Ctrl+Y",        "Redo: makes the change undone last again"},
  {"Ctrl+F, F3",    "Find a weapon by part of its name; F3: the next one"},
  {"Ctrl+U",        "Used By: the units carrying it; Enter shows one"},
};
// clang-format on

}  // namespace

// Hands out the only way to the key table from other sources, as kKeys sits in the unnamed
// namespace. kHelp is a function-local static constant, so the reference stays valid for the whole
// run and a caller may keep it. Nothing ties the rows to the window's real keys: when a key
// changes, its row has to be changed by hand.
const app::WindowHelp& weaponsHelp() {
  static constexpr app::WindowHelp kHelp{"Weapon editor", kKeys};
  return kHelp;
}

}  // namespace weapons
