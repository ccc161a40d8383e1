#include "shell/shell_commands.h"

#include "shell/quit.h"

namespace shell {

void ShellCommands::quit() {
  ExitToDos(state_);
}

void ShellCommands::reload() {
  UnloadFile(state_);
}

void ShellCommands::showAbout() {
  ShowAbout(state_);
}

}  // namespace shell
