#pragma once
// The start screen: the title line, the "please wait" line and the File menu. Its load event
// prepares the screen and opens the open dialog.

#include <span>

#include "app/window_help.h"
#include "forms/application.h"
#include "forms/form.h"
#include "shell/shell_state.h"

namespace shell {

class First : public forms::Form {
 public:
  First(forms::Application& app, ShellState& state);
  ~First() override;

  forms::Label* Label1 = nullptr;  // the title line
  forms::Label* Label2 = nullptr;  // "Please wait while file is loading..."
  forms::MenuItem* zOpen = nullptr;
  forms::MenuItem* zExit = nullptr;
  forms::MenuItem* zAbout = nullptr;

 private:
  void FirstLoad();
  void zOpenClick();

  ShellState& state_;
};

std::span<const forms::LayoutRow> firstLayout();
const app::WindowHelp& firstHelp();

}  // namespace shell
