/*
 * Builds a modal list from the caller's rows and hands back the index of the row picked.
 * pickReference owns the optional result and lends it to the window by reference; pick() fills it
 * before closing, while Esc and Cancel close without touching it, so it stays nullopt.
 */
#include "app/reference_list.h"

namespace app {

namespace {

using forms::Kind;

// clang-format off
constexpr forms::LayoutRow kReferenceListLayout[] = {
  // kind         name            idx row col h   w   tab caption
  {Kind::ListBox, "ListRows",     -1, 0,  1,  17, 38, 0,  ""},
  {Kind::Button,  "OkButton",     -1, 18, 8,  1,  10, 1,  "OK"},
  {Kind::Button,  "CancelButton", -1, 18, 22, 1,  10, 2,  "Cancel"},
};
// clang-format on

constexpr int kHeight = 21;
constexpr int kWidth = 42;

}  // namespace

std::span<const forms::LayoutRow> referenceListLayout() {
  return kReferenceListLayout;
}

ReferenceList::ReferenceList(forms::Application& app, const std::string& title,
                             const std::vector<std::string>& rows, std::optional<int>& picked)
    : forms::Form(app), picked_(picked) {
  setBounds((forms::kScreenRows - kHeight) / 2, (forms::kScreenCols - kWidth) / 2, kHeight, kWidth);
  setCaption(title);
  setColours(forms::Black, forms::LightGrey);
  build(referenceListLayout());
  ListRows = &listBox("ListRows");
  OkButton = &button("OkButton");
  CancelButton = &button("CancelButton");
  OkButton->setBackground(forms::Cyan);
  CancelButton->setBackground(forms::Cyan);

  for (const std::string& row : rows) ListRows->addItem(row);
  ListRows->setSelected(0);
  ListRows->onDoubleClick = [this] { pick(); };
  OkButton->onClick = [this] { pick(); };
  // this-> is needed here: the constructor's parameter app hides the member function app().
  CancelButton->onClick = [this] { this->app().close(*this); };
  // Copies the handler as it stands, so this must come after the assignment to onClick.
  onInterrupt = CancelButton->onClick;
  onLoad = [this] { setFocus(*ListRows); };
}

bool ReferenceList::previewKey(int key) {
  if (key == forms::key::Esc) {
    app().close(*this);
    return true;
  }
  // Enter picks the selected row, except on the Cancel button, which it presses.
  if (key == forms::key::Enter && focused() != CancelButton) {
    pick();
    return true;
  }
  return false;
}

void ReferenceList::pick() {
  // With no row selected the window stays open and nothing is written.
  if (ListRows->selected() < 0) return;
  // The index is zero-based and follows the order in which the caller's rows were added: the third
  // row gives 2.
  picked_ = ListRows->selected();
  app().close(*this);
}

std::optional<int> pickReference(forms::Application& app, const std::string& title,
                                 const std::vector<std::string>& rows) {
  std::optional<int> picked;
  auto& list = app.create<ReferenceList>(app, title, rows, picked);
  app.showModal(list);
  return picked;
}

}  // namespace app
