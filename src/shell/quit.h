#pragma once
// Leaving the loaded file: reload (back to the open dialog) and quit, each offering to save.

#include <string>

#include "shell/shell_state.h"

namespace shell {

// Quit: asks "Do you wish to save first?" when the unit editor has unsaved changes, closes the
// windows and ends the program with "Bye!". Cancel (or a failed save) leaves everything as it
// was.
void ExitToDos(ShellState& state);
// Reload: the same prompt, then the windows close and the start screen and open dialog return.
void UnloadFile(ShellState& state);
// What the terminal writes on the normal screen at the end: "Bye!" after the quit command,
// the end note when the program was made to end, nothing otherwise.
std::string lastLine(const ShellState& state);

}  // namespace shell
