#pragma once
// The FIND box: a modal box that asks for part of a record's name. OK (or Enter) gives the
// text; Cancel (or Esc) gives nothing.

#include <optional>
#include <span>
#include <string>

#include "forms/application.h"
#include "forms/form.h"

namespace app {

class FindBox : public forms::Form {
 public:
  // `last` is the text of the previous find, offered again selected so that typing replaces
  // it. `answer` receives the text when OK closes the box.
  FindBox(forms::Application& app, const std::string& last, std::optional<std::string>& answer);

  forms::Label* Prompt = nullptr;
  forms::TextBox* FindText = nullptr;
  forms::Button* OkButton = nullptr;
  forms::Button* CancelButton = nullptr;

 protected:
  bool previewKey(int key) override;

 private:
  void FindText_KeyPress(int& key);
  void ok();

  std::optional<std::string>& answer_;
};

std::span<const forms::LayoutRow> findBoxLayout();

// Shows the box and waits for it to close: the text OK gave, or nullopt.
std::optional<std::string> askFindText(forms::Application& app, const std::string& last);

}  // namespace app
