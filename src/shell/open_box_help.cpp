// The open dialog's keys, for its Help box (F1).

#include "shell/open_box.h"

namespace shell {

namespace {

// clang-format off
constexpr app::KeyHelp kKeys[] = {
  {"Files",         "the OB files; Enter or a double click opens one"},
  {"Directories",   "Enter or a double click goes into a directory"},
  {"Disk Drives",   "Alt+Down or F4 lists the drives"},
  {"Alt+O, Ok",     "opens the selected file"},
  {"Alt+C, Cancel", "back to the start screen without a file"},
  {"Five files",    "OBBR, OBJA, OBMA, OBPZ and OBUS must all be here"},
};
// clang-format on

}  // namespace

const app::WindowHelp& openBoxHelp() {
  static constexpr app::WindowHelp kHelp{"Open dialog", kKeys};
  return kHelp;
}

}  // namespace shell
