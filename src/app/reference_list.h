#pragma once
// A modal list of the records that name another (the units that carry a weapon, the
// formations that hold a unit). Enter, a double click or OK picks the selected row; Esc or
// Cancel closes the list only.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"

namespace app {

class ReferenceList : public forms::Form {
 public:
  // `picked` receives the row OK closed the list with.
  ReferenceList(forms::Application& app, const std::string& title,
                const std::vector<std::string>& rows, std::optional<int>& picked);

  forms::ListBox* ListRows = nullptr;
  forms::Button* OkButton = nullptr;
  forms::Button* CancelButton = nullptr;

 protected:
  bool previewKey(int key) override;

 private:
  void pick();

  std::optional<int>& picked_;
};

std::span<const forms::LayoutRow> referenceListLayout();

// Shows the list and waits for it to close: the index of the row picked, or nullopt.
std::optional<int> pickReference(forms::Application& app, const std::string& title,
                                 const std::vector<std::string>& rows);

}  // namespace app
