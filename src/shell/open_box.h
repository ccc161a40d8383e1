#pragma once
// The open dialog: picks the OB file to edit from a directory holding all five OB files.

#include <span>
#include <string>
#include <string_view>

#include "forms/application.h"
#include "forms/form.h"
#include "shell/run_state.h"

namespace shell {

class OpenBox : public forms::Form {
 public:
  OpenBox(forms::Application& app, RunState& state);

  forms::Button* Command1 = nullptr;  // "&Ok"
  forms::Button* Command2 = nullptr;  // "&Cancel"
  forms::Label* Label1 = nullptr;
  forms::Label* Label2 = nullptr;
  forms::Label* Label3 = nullptr;
  forms::Label* Label4 = nullptr;
  forms::Label* Pathlabel = nullptr;
  forms::Label* Description = nullptr;

 private:
  void Command1_Click();
  void Command2_Click();

  RunState& state_;
};

std::span<const forms::LayoutRow> openBoxLayout();

// The "Contains:" text of an OB file name (any case); empty for other names.
std::string obDescription(std::string_view fileName);
// The directory with exactly one "/" at its end, blanks around it removed.
std::string withOneSlash(std::string_view directory);

}  // namespace shell
