#pragma once
// Quit, reload, About and Help as the editors ask for them, carried out by the shell.

#include "app/commands.h"
#include "shell/shell_state.h"

namespace shell {

class ShellCommands : public app::Commands {
 public:
  // The run state need not be built yet; it is used only once a command comes.
  explicit ShellCommands(ShellState& state) : state_(state) {}

  void quit() override;
  void reload() override;
  void showAbout() override;
  void showHelp(const app::WindowHelp& help) override;

 private:
  ShellState& state_;
};

}  // namespace shell
