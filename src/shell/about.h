#pragma once
// The About box: the program's name and version and a word on what it does to the files.

#include <span>

#include "forms/application.h"
#include "forms/form.h"
#include "shell/shell_state.h"

namespace shell {

class About : public forms::Form {
 public:
  About(forms::Application& app, ShellState& state);
  ~About() override;

  forms::Label* Label1 = nullptr;  // name and version
  forms::Label* Label2 = nullptr;  // the notice
  forms::Label* Label3 = nullptr;  // the one-line notice
  forms::Button* Command1 = nullptr;

 private:
  ShellState& state_;
};

std::span<const forms::LayoutRow> aboutLayout();

// Shows the About box, not modal (the same box again if it is open).
void ShowAbout(ShellState& state);

}  // namespace shell
