/*
 * Lays out and runs the modal box that asks for a text to find. askFindText owns the answer and
 * lends it to the box by reference; ok() fills it, while the other ways out leave it alone. An
 * empty optional therefore means cancelled, and an empty string means OK on an empty box.
 */
#include "app/find_box.h"

#include "app/beeps.h"
#include "data/name.h"

namespace app {

namespace {

using forms::Kind;

// clang-format off
constexpr forms::LayoutRow kFindBoxLayout[] = {
  // kind         name            idx row col h  w   tab caption
  {Kind::Label,   "Prompt",       -1, 1,  2,  1, 11, 3,  "Name holds:"},
  {Kind::TextBox, "FindText",     -1, 1,  14, 1, 16, 0,  ""},
  {Kind::Button,  "OkButton",     -1, 3,  5,  1, 10, 1,  "OK"},
  {Kind::Button,  "CancelButton", -1, 3,  18, 1, 10, 2,  "Cancel"},
};
// clang-format on

constexpr int kHeight = 7;
constexpr int kWidth = 34;

}  // namespace

std::span<const forms::LayoutRow> findBoxLayout() {
  return kFindBoxLayout;
}

FindBox::FindBox(forms::Application& app, const std::string& last,
                 std::optional<std::string>& answer)
    : forms::Form(app), answer_(answer) {
  // Centred by halving the space left over: a screen of 25 rows would put the 7 rows of the box at
  // row 9.
  setBounds((forms::kScreenRows - kHeight) / 2, (forms::kScreenCols - kWidth) / 2, kHeight, kWidth);
  setCaption("FIND");
  setColours(forms::Black, forms::LightGrey);
  build(findBoxLayout());
  Prompt = &label("Prompt");
  FindText = &textBox("FindText");
  OkButton = &button("OkButton");
  CancelButton = &button("CancelButton");
  FindText->setForeground(forms::White);
  OkButton->setBackground(forms::Cyan);
  CancelButton->setBackground(forms::Cyan);

  FindText->setText(last);
  FindText->onKeyPress = [this](int& key) { FindText_KeyPress(key); };
  OkButton->onClick = [this] { ok(); };
  CancelButton->onClick = [this] { this->app().close(*this); };
  // Takes Cancel's handler as it stands here, so that one must be assigned first.
  onInterrupt = CancelButton->onClick;
  onLoad = [this] {
    setFocus(*FindText);
    FindText->selectAll();
  };
}

void FindBox::FindText_KeyPress(int& key) {
  // A name has 15 characters: a longer text could find nothing.
  const bool full = static_cast<int>(FindText->text().size()) >= data::Name::kLength &&
                    FindText->selectionLength() == 0;
  // A full box still lets Backspace and Enter through; with text selected it does not count as
  // full, since typing replaces the selection.
  if (full && key != forms::key::Backspace && key != forms::key::Enter) {
    key = 0;
    BeepFull(app());
  }
}

bool FindBox::previewKey(int key) {
  if (key == forms::key::Esc) {
    app().close(*this);
    return true;
  }
  // Enter is OK, except on the Cancel button, which it presses.
  if (key == forms::key::Enter && focused() != CancelButton) {
    ok();
    return true;
  }
  return false;
}

void FindBox::ok() {
  answer_ = FindText->text();
  app().close(*this);
}

std::optional<std::string> askFindText(forms::Application& app, const std::string& last) {
  std::optional<std::string> answer;
  // The box keeps a reference to the local `answer`, which is sound because showModal returns only
  // after the box has closed.
  auto& box = app.create<FindBox>(app, last, answer);
  app.showModal(box);
  return answer;
}

}  // namespace app
