// The start screen's keys, for its Help box (F1).

#include "shell/first.h"

namespace shell {

namespace {

// clang-format off
constexpr app::KeyHelp kKeys[] = {
  {"Alt+I, F10",         "the File menu"},
  {"File > Editor",      "the open dialog, to pick an OB file"},
  {"File > Exit to DOS", "ends the program"},
  {"File > About",       "the program's name and version"},
};
// clang-format on

}  // namespace

const app::WindowHelp& firstHelp() {
  static constexpr app::WindowHelp kHelp{"Start screen", kKeys};
  return kHelp;
}

}  // namespace shell
