/*
 * Passes quit, reload and About on to shell functions with the shared state; help instead creates
 * its box here and shows it modally.
 */
#include "shell/shell_commands.h"

#include "shell/about.h"
#include "shell/help.h"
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

void ShellCommands::showHelp(const app::WindowHelp& help) {
  Help& box = state_.app.create<Help>(state_.app, help);
  state_.app.showModal(box);
}

}  // namespace shell
